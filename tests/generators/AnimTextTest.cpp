// Animated text: the run of pictures for the showing and hiding choices, the
// text picture's rules (near white, "~", see-through pixels), the effect
// subset, and the insertion into a document as one undo step.
#include "document/AnimationDocument.h"
#include "generators/animtext/AnimText.h"
#include "generators/animtext/AnimTextCommand.h"
#include "generators/animtext/AnimTextEffects.h"
#include "generators/transitions/TransitionEffects.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::animtext;

namespace {

// Effects are looked up by name, so the tests do not depend on their numbers. The value 0 means no
// effect in the options below.
int effect(const char* name)
{
    return transitions::effectByName(QLatin1String(name));
}

QImage filled(int w, int h, QRgb colour)
{
    // The format has an alpha channel, so callers can make single pixels see-through later; a
    // colour from qRgb() starts fully opaque.
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// Options not set here keep their defaults, which include a showing effect but no hiding one. A
// test that wants the text alone has to set showEffect to 0.
AnimTextOptions textOptions(const QString& text, QColor colour = Qt::black, int pointSize = 14)
{
    AnimTextOptions options;
    TextFormat format;
    format.colour = colour;
    format.pointSize = pointSize;
    format.family = QStringLiteral("DejaVu Sans");
    options.html = styledTextHtml(text, format);
    return options;
}

// The rows and columns where `picture` differs from `background`.
QRect changedArea(const QImage& picture, const QImage& background)
{
    // The rectangle starts empty, and uniting it with single pixels grows it to their bounding
    // box. Equal pictures leave it invalid, with width and height 0. Both pictures must have the
    // same size, as pixel() needs a position inside the image.
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Five frames of 60 x 40; frame 2 is current and carries its own position,
// disposal and background.
struct Fixture {
    AnimationDocument doc;
    // The journal is declared after the document it is attached to, so it is destroyed first.
    UndoJournal journal;
    Fixture()
    {
        // The journal is attached before the document is filled, yet the tests expect it to hold
        // no steps of this preparation: after one insertion its list has exactly one.
        journal.attach(&doc);
        test::fillDocument(doc, 5, 60, 40);
        FrameParams p = doc.params(2);
        // These values mark frame 2, so that the insertion test can tell whether the new frames
        // took their settings from it.
        p.GIF_XPos = 4;
        p.GIF_Action = DisposalBackground;
        p.GIF_Background = RgbTriple{1, 2, 3};
        doc.setParams(2, p);
        doc.setCurrentIndex(2);
        doc.loadFrameLayer(2);
    }
    EditContext context() { return {doc, journal}; }
};

} // namespace

TEST(AnimText, RunLengthsAndDelaysForShowingAndHiding)
{
    const int crossFade = effect("Cross Fade");
    const int wipe = effect("Wipe Left to Right");
    const struct {
        int show, hide, showSmooth, hideSmooth, durationMs;
        // The first case reads as one picture of 40 ms, twenty of 40 ms, the text for 3000 ms and
        // the background for 100 ms, 23 pictures in all. A side without an effect adds no
        // pictures, whatever its smoothness says.
        std::vector<int> delays; // of the whole run, as (count, delay) pairs flattened below
    } cases[] = {
        // background, 20 showing pictures, the text (3 s), bare background
        {crossFade, 0, 20, 20, 3000, {1, 40, 20, 40, 1, 3000, 1, 100}},
        // 1 + 10 + 1 + 10 inserted, then the background
        {crossFade, crossFade, 10, 10, 1000, {11, 40, 1, 1000, 10, 40, 1, 100}},
        // the text alone, then the background
        {0, 0, 20, 20, 500, {1, 500, 1, 100}},
        {0, wipe, 20, 12, 2000, {1, 2000, 12, 40, 1, 100}},
        // smoothness is kept within 10..80
        {wipe, 0, 3, 20, 15000, {11, 40, 1, 15000, 1, 100}},
        {wipe, wipe, 200, 80, 4000, {81, 40, 1, 4000, 80, 40, 1, 100}},
    };
    // The picture is tiny because the last case builds 81 + 1 + 80 + 1 = 163 of them.
    const QImage background = filled(24, 16, qRgb(30, 60, 90));
    for (const auto& c : cases) {
        AnimTextOptions options = textOptions(QStringLiteral("Hi"));
        options.showEffect = c.show;
        options.hideEffect = c.hide;
        options.showSmoothness = c.showSmooth;
        options.hideSmoothness = c.hideSmooth;
        options.durationMs = c.durationMs;
        // Each pair is spread out into single delays: {11, 40, 1, 1000, ...} becomes eleven times
        // 40, then 1000, and so on, ready to compare with the run as a whole.
        std::vector<int> expected;
        for (size_t i = 0; i < c.delays.size(); i += 2)
            expected.insert(expected.end(), size_t(c.delays[i]), c.delays[i + 1]);
        const std::vector<AnimTextPicture> run = buildAnimText(background, options);
        std::vector<int> delays;
        for (const AnimTextPicture& item : run) {
            delays.push_back(item.delayMs);
            EXPECT_EQ(item.picture.size(), background.size());
        }
        EXPECT_EQ(delays, expected) << c.show << " " << c.hide;
        // The count is worked out from the options alone, so it must apply the same limits of 10
        // and 80 as the run that is really built.
        EXPECT_EQ(animTextPictureCount(options), int(run.size()));
        ASSERT_FALSE(run.empty());
        EXPECT_EQ(run.back().picture, background) << "the run ends on the bare background";
        // Without a showing effect the first picture is already the text, so it is not compared
        // with the background.
        if (c.show)
            EXPECT_EQ(run.front().picture, background) << "a showing effect starts from the background";
    }
}

TEST(AnimText, TextPictureDrawsTheTextAndItsRules)
{
    const QImage background = filled(120, 90, qRgb(0, 0, 128));
    // Pure white is drawn as (252, 252, 252).
    const QImage white = renderTextPicture(background, textOptions(QStringLiteral("IIII"), Qt::white, 28));
    // The large type gives stems wide enough to hold pixels fully covered by ink. The set of
    // colours then shows both that 252 occurs and that pure white does not.
    QSet<QRgb> colours;
    for (int y = 0; y < white.height(); ++y)
        for (int x = 0; x < white.width(); ++x)
            colours.insert(white.pixel(x, y));
    EXPECT_TRUE(colours.contains(qRgb(252, 252, 252)));
    EXPECT_FALSE(colours.contains(qRgb(255, 255, 255)));

    // "~" breaks the line: the ink is taller and narrower than on one line.
    const QRect oneLine = changedArea(renderTextPicture(background, textOptions(QStringLiteral("AB CD"))), background);
    const QRect twoLines = changedArea(renderTextPicture(background, textOptions(QStringLiteral("AB~CD"))), background);
    // This must hold before the sizes are compared: an empty area has height 0, and almost any
    // second area would then pass as taller.
    ASSERT_TRUE(oneLine.isValid());
    // One and a half times the ink height is a loose bound for two lines. If one line were 10
    // pixels high, the broken text would have to exceed 15.
    EXPECT_GT(twoLines.height(), oneLine.height() * 3 / 2);
    EXPECT_LT(twoLines.width(), oneLine.width());

    // The origin moves the text; the box clips it.
    AnimTextOptions moved = textOptions(QStringLiteral("AB"));
    moved.origin = QPoint(50, 40);
    const QRect movedArea = changedArea(renderTextPicture(background, moved), background);
    EXPECT_GE(movedArea.left(), 50);
    EXPECT_GE(movedArea.top(), 40);
    // An origin far to the left puts the whole text outside the picture. Drawing must cope with
    // that and hand back the background unchanged.
    moved.origin = QPoint(-3000, 0);
    EXPECT_EQ(renderTextPicture(background, moved), background) << "text moved off the picture draws nothing";

    // The shadow darkens pixels beside the letters.
    AnimTextOptions shadowed = textOptions(QStringLiteral("AB"), Qt::yellow);
    // The picture without a shadow is drawn first from the same options, so the shadow flag is the
    // one difference between the two. A wider changed area means the shadow reaches beyond the
    // letters.
    const QImage plain = renderTextPicture(filled(120, 90, qRgb(255, 255, 255)), shadowed);
    shadowed.shadow = true;
    const QImage withShadow = renderTextPicture(filled(120, 90, qRgb(255, 255, 255)), shadowed);
    EXPECT_GT(changedArea(withShadow, filled(120, 90, qRgb(255, 255, 255))).width(),
              changedArea(plain, filled(120, 90, qRgb(255, 255, 255))).width());
}

namespace {

// A frame whose left half is see-through (alpha 0, hiding black) and whose
// transparent colour is black, as video tools often record it.
QImage halfSeeThrough(int w, int h, QRgb opaque)
{
    // For an odd width the division rounds down, so the see-through part is the smaller one.
    QImage background = filled(w, h, opaque);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            background.setPixel(x, y, qRgba(0, 0, 0, 0));
    return background;
}

// Pixels in `area` of `picture` that are opaque and near black.
int opaqueDarkPixels(const QImage& picture, QRect area)
{
    int count = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence the <=
    // in both loops. For QRect(0, 0, 40, 30) they are 29 and 39.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // The comparison adds 1 or 0. Requiring full alpha keeps black hidden under
            // see-through pixels out of the count, and a red of 200 keeps the opaque background
            // out.
            count += qAlpha(p) == 255 && qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60;
        }
    return count;
}

// A GIF pixel is either transparent or opaque, so a picture meant for a frame must not contain
// partial alpha, even along smoothed letter edges or halfway through a fade.
bool onlyOpaqueOrSeeThrough(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0 && qAlpha(picture.pixel(x, y)) != 255)
                return false;
    return true;
}

} // namespace

TEST(AnimText, TextOfAnyColourIsOpaqueOverSeeThroughPixelsThatStaySeeThroughElsewhere)
{
    const QRect left(0, 0, 40, 30);
    const QImage background = halfSeeThrough(80, 30, qRgb(200, 50, 50));
    // Black is also the colour hidden under the see-through pixels, so it is the case where
    // letters and background are easiest to confuse. White is the one that gets drawn slightly
    // darker.
    for (const QColor colour : {QColor(Qt::black), QColor(Qt::blue), QColor(Qt::white)}) {
        SCOPED_TRACE(colour.name().toStdString());
        AnimTextOptions options = textOptions(QStringLiteral("WWWWWW"), colour, 16);
        options.hideEffect = effect("Cross Fade");
        options.showSmoothness = options.hideSmoothness = 10;
        const std::vector<AnimTextPicture> run = buildAnimText(background, options);
        // The background, 10 showing pictures, the text, 10 hiding pictures and the closing
        // background make 23.
        ASSERT_EQ(run.size(), 23u);
        for (size_t i = 0; i < run.size(); ++i) {
            const QImage& p = run[i].picture;
            // Row 28 lies below the letters. Column 2 is in the see-through half and column 78 in
            // the opaque one, so an effect that filled or cleared the whole picture would show
            // here.
            EXPECT_EQ(qAlpha(p.pixel(2, 28)), 0) << i << ": far from the text the left half stays see-through";
            EXPECT_EQ(qAlpha(p.pixel(78, 28)), 255) << i;
            EXPECT_TRUE(onlyOpaqueOrSeeThrough(p)) << i << ": as a GIF frame holds it";
        }
        EXPECT_EQ(run.front().picture, background) << "the run starts on the background";
        EXPECT_EQ(run.back().picture, background) << "and ends on it";
        // Index 0 is the background and 1 to 10 are the showing pictures, so 11 is the text
        // itself.
        const QImage& text = run[11].picture;
        EXPECT_EQ(text, renderTextPicture(background, options)) << "the text picture of the run";
        int letters = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb p = text.pixel(x, y);
                // The background is fully see-through in these 40 columns, so an opaque pixel here
                // can come from the text alone.
                if (qAlpha(p) != 255)
                    continue;
                // The limit of 24 below is the sum over three channels. White drawn as 252 is off
                // by 3 in each, 9 in total, and passes; an edge blended with the hidden black
                // would be much further off.
                ++letters;
                // No trace of the colour the see-through pixels hide.
                EXPECT_LT(std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green())
                              + std::abs(qBlue(p) - colour.blue()),
                          24)
                    << x << "," << y;
            }
        EXPECT_GT(letters, 20) << "letters over the see-through half are opaque";
    }
    // Black letters over the opaque half are drawn too.
    const QImage black = renderTextPicture(background, textOptions(QStringLiteral("WWWWWW"), Qt::black, 16));
    EXPECT_GT(opaqueDarkPixels(black, QRect(40, 0, 40, 30)), 20);
    // This shows that the dark pixels counted over the left half in other checks come from text
    // and not from the frame.
    EXPECT_EQ(opaqueDarkPixels(background, left), 0) << "the background has no visible black of its own";
}

TEST(AnimTextCommand, BlackTextOnAFrameWhoseTransparentColourIsBlackIsVisibleInTheSavedGif)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 1, 80, 30);
    // The alpha goes into the layer first and from there to the strip. The transparent colour is
    // then set to the same black that these pixels hide, which is the situation under test.
    doc.layer(0).setBitmapWithAlpha(halfSeeThrough(80, 30, qRgb(200, 50, 50)));
    doc.flattenFrameToStrip(0);
    FrameParams p = doc.params(0);
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple{0, 0, 0};
    doc.setParams(0, p);
    doc.loadFrameLayer(0);

    AnimTextOptions options = textOptions(QStringLiteral("WWWWWW"), Qt::black, 16);
    options.showSmoothness = 10;
    // An empty string means success; a failure would return its message and show it in the test
    // output.
    ASSERT_EQ(runAnimText({doc, journal}, options, false), QString());
    ASSERT_EQ(doc.frameCount(), 13); // background, 10 showing pictures, the text, the frame
    const QImage text = doc.picture(11);
    // Counted before saving, this number is what the pixels read back from the file are compared
    // with.
    const int inDocument = opaqueDarkPixels(text, QRect(0, 0, 40, 30));
    EXPECT_GT(inDocument, 20) << "the letters over the see-through half are black and opaque";
    EXPECT_EQ(qAlpha(text.pixel(2, 28)), 0);
    EXPECT_TRUE(doc.params(11).GIF_FlagTranspColor) << "the frame keeps its transparency";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.gif"));
    ASSERT_EQ(savePlainGif(doc, path), QString());
    // The file is read back from disk, so the checks below see what was really written and not
    // what the document holds in memory.
    const gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.model.frames.size(), 13u);
    // A GIF frame may store just the part that changed, so the frames are composed in order to get
    // the picture a viewer shows at index 11.
    const std::vector<gif::RgbaImage> shown = gif::compositeAll(read.model);
    const gif::RgbaImage& frame = shown[11];
    // The pixel arithmetic below uses 80 as the row length, so a different width has to stop the
    // test here.
    ASSERT_EQ(frame.width, 80);
    int visible = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (qAlpha(text.pixel(x, y)) != 255)
                continue;
            // Pixels are stored row by row with four bytes each, alpha last. Position (2, 28)
            // begins at 4 * (28 * 80 + 2) = 8968, and its alpha is at 8971.
            const uint8_t* px = &frame.pixels[4 * (size_t(y) * 80 + size_t(x))];
            // GIF transparency belongs to one palette index, not to a colour. Black letters and
            // see-through pixels that hide black must therefore get different indexes, or the
            // letters would vanish.
            EXPECT_EQ(px[3], 255) << x << "," << y << ": a letter's pixel is not see-through in the file";
            visible += px[3] == 255 && px[0] < 60 && px[1] < 60 && px[2] < 60;
        }
    EXPECT_EQ(visible, inDocument) << "every black letter pixel shows black";
    EXPECT_EQ(frame.pixels[4 * (28 * 80 + 2) + 3], 0) << "the see-through half stays see-through";
    EXPECT_EQ(frame.pixels[4 * (28 * 80 + 78) + 3], 255);
}

TEST(AnimText, EffectSubsetFollowsItsListOfLeftOutEffects)
{
    // 249 effects less the 98 distinct names the list leaves out; a name that
    // matched no effect would leave one more in.
    const std::vector<int>& list = animTextEffects();
    EXPECT_EQ(list.size(), 151u);
    EXPECT_EQ(list.front(), effect("Cross Fade"));
    EXPECT_EQ(list.back(), effect("Random Letters of Word"));
    // With the list in ascending order, the two names checked above are also the lowest and
    // highest effect numbers in it.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    EXPECT_FALSE(isAnimTextEffect(effect("Fade Out")));
    EXPECT_FALSE(isAnimTextEffect(effect("Expanding Sweep with Word")));
    // No effect has an entry of its own, 0, and an effect without an entry gives -1, so a caller
    // can tell the two apart.
    EXPECT_EQ(animTextEffectEntry(0), 0);
    EXPECT_EQ(animTextEffectEntry(effect("Wipe Left to Right")), 2);
    EXPECT_EQ(animTextEffectEntry(effect("Twist In")), -1);
}

TEST(AnimText, FontSizeParsingRefusesWhatIsNotASize)
{
    // An empty optional means refused. Sizes from 1 to 1000 are accepted and leading zeros are
    // harmless, but signs, spaces and letters are not. 2147483648 is one more than a 32-bit int
    // holds, and the longest number exceeds 64 bits too; neither may wrap round to a valid size.
    const struct {
        const char* text;
        std::optional<int> size;
    } cases[] = {
        {"14", 14},   {"1", 1},       {"0010", 10},          {"1000", 1000},        {"1001", std::nullopt},
        {"0", std::nullopt},          {"", std::nullopt},    {"-5", std::nullopt},  {"+5", std::nullopt},
        {"12a", std::nullopt},        {" 12", std::nullopt}, {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFontSize(QLatin1String(c.text)), c.size) << c.text;
}

TEST(AnimTextCommand, InsertsTheRunBeforeTheCurrentFrameAsOneUndoStep)
{
    Fixture f;
    // The picture and the frame order are kept from before the insertion, to be compared again
    // after Undo.
    const QImage current = f.doc.picture(2);
    const QList<int> before = test::frameOrder(f.doc);
    AnimTextOptions options = textOptions(QStringLiteral("Hello"));
    options.hideEffect = effect("Cross Fade");
    options.showSmoothness = options.hideSmoothness = 10;
    options.durationMs = 1000;
    ASSERT_EQ(runAnimText(f.context(), options, false), QString());

    // buildAnimText() gives 23 pictures for these settings, but 22 go in: 1 + 10 + 1 + 10. The
    // closing background is left out, because the current frame follows directly and takes its
    // place.
    ASSERT_EQ(f.doc.frameCount(), 5 + 22);
    for (int i = 2; i < 24; ++i) {
        const FrameParams& p = f.doc.params(i);
        // The frame delay is in hundredths of a second, so 40 ms becomes 4 and 1000 ms becomes
        // 100. The text is picture 11 of a run that starts at frame 2, hence index 13.
        EXPECT_EQ(p.GIF_DelayTime, i == 13 ? 100 : 4) << i;
        EXPECT_EQ(p.GIF_XPos, 4) << i;
        EXPECT_EQ(p.GIF_Action, DisposalBackground) << i;
        EXPECT_EQ(p.GIF_Background, (RgbTriple{1, 2, 3})) << i;
    }
    // QImage equality also compares the pixel format, so the inserted picture is converted before
    // it is compared. The untouched frame at index 24 needs no conversion.
    EXPECT_EQ(f.doc.picture(2).convertToFormat(QImage::Format_RGB888), current) << "the run starts on the frame";
    EXPECT_NE(f.doc.picture(13).convertToFormat(QImage::Format_RGB888), current) << "the text picture";
    EXPECT_EQ(f.doc.picture(24), current) << "followed by the unchanged frame";
    EXPECT_EQ(f.doc.params(24).FileName, QStringLiteral("f2"));
    EXPECT_EQ(f.doc.currentIndex(), 23) << "the last inserted frame is shown";

    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    const UndoStep& step = *f.journal.UndoList().back();
    EXPECT_EQ(step.Operation, UndoOp::InsertTransition);
    EXPECT_EQ(step.fidx, 2);
    // The count is one less than the 22 inserted frames; together with fidx it describes a block
    // that starts at frame 2.
    EXPECT_EQ(step.UndoCountForOneTime, 21);

    // A single Undo has to take out all 22 frames and leave the old order and picture.
    ASSERT_EQ(f.journal.Undo(), QString());
    EXPECT_EQ(test::frameOrder(f.doc), before);
    EXPECT_EQ(f.doc.picture(2), current);
}

TEST(AnimTextCommand, TextAloneIsOneFrameThatUndoRemoves)
{
    Fixture f;
    AnimTextOptions options = textOptions(QStringLiteral("Hello"));
    // With no showing effect, and no hiding one by default, the run is just the text. The document
    // gains one frame and no closing background.
    options.showEffect = 0;
    options.durationMs = 2000;
    ASSERT_EQ(runAnimText(f.context(), options, false), QString());
    ASSERT_EQ(f.doc.frameCount(), 6);
    // 2000 ms are 200 hundredths of a second.
    EXPECT_EQ(f.doc.params(2).GIF_DelayTime, 200) << "the text keeps the chosen time";
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    ASSERT_EQ(f.journal.Undo(), QString());
    EXPECT_EQ(test::frameOrder(f.doc), (QList<int>{0, 1, 2, 3, 4}));
}

TEST(AnimTextCommand, EmptyTextChangesNothingAndSaysSo)
{
    Fixture f;
    // Blank text and a lone "~", which is just a line break, count as empty too. One fixture
    // serves all three cases because none of them may change it.
    for (const QString& text : {QString(), QStringLiteral("  \n "), QStringLiteral("~")}) {
        EXPECT_EQ(runAnimText(f.context(), textOptions(text), false), emptyTextMessage()) << text.toStdString();
        EXPECT_EQ(f.doc.frameCount(), 5);
        EXPECT_TRUE(f.journal.UndoList().empty());
    }
    // The loop compares the result with the function that supplies the message, so the wording
    // itself is checked once here.
    EXPECT_EQ(emptyTextMessage(), QStringLiteral("Enter text for animation!"));
}
