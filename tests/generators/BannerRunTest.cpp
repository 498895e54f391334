// The banner's run of messages: frame counts and delays for the effect
// combinations, skipped and empty messages, and "Finish" replacing the
// document.
#include "document/AnimationDocument.h"
#include "generators/animtext/AnimText.h"
#include "generators/banner/BannerRun.h"
#include "generators/transitions/TransitionEffects.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::banner;

namespace {

// An unknown name gives 0, which a message reads as no effect, so a misspelled name here would
// show up as missing hiding pictures in the cases below.
const int kWipeLeftToRight = transitions::effectByName(QStringLiteral("Wipe Left to Right"));

// A text picture that is told apart from the background: a black bar.
QImage barPainter(const QImage& background, const BannerMessage& message)
{
    QImage picture = background.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.fillRect(message.position.x(), message.position.y(), 20, 5, Qt::black);
    return picture;
}

QImage whiteBanner(int w = 40, int h = 12)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// A show or hide number of 0 means no effect. The position keeps its default, so a test that needs
// another sets it afterwards.
BannerMessage message(const QString& text, int show, int hide, int durationMs)
{
    BannerMessage m;
    m.html = text;
    m.showEffect = show;
    m.hideEffect = hide;
    m.durationMs = durationMs;
    return m;
}

// Delays in hundredths as the frames carry them, the last one forced as
// "Finish" does.
std::vector<int> frameDelays(const std::vector<BannerPicture>& pictures)
{
    std::vector<int> delays;
    // Whole-number division turns milliseconds into hundredths: 40 ms gives 4 and 50 ms gives 5.
    for (const BannerPicture& p : pictures)
        delays.push_back(p.delayMs / 10);
    if (!delays.empty())
        delays.back() = kLastFrameDelay;
    return delays;
}

std::vector<int> repeat(int value, int times)
{
    // The round brackets pick the constructor that takes a count and a value; braces would select
    // the one that takes a list of elements.
    return std::vector<int>(size_t(times), value);
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(BannerRun, FrameCountsAndDelaysOfEachEffectCombination)
{
    // Only the text is given, so the expected delays also pin down the default effects: one for
    // showing, none for hiding.
    const BannerMessage defaults{QStringLiteral("Enter your text")};
    struct Case {
        const char* name;
        std::vector<BannerMessage> messages;
        std::vector<int> delays; // hundredths, after "Finish"
    };
    // A message with both effects takes 1 background + 30 showing + 1 text + 30 hiding + 1
    // background = 63 pictures. In the last case the empty messages still use up their places: the
    // first five are A, two blanks, D and E, so F and G are left out although only three messages
    // are drawn.
    const Case cases[] = {
        // Background, 30 showing pictures, text: 32 frames; the text's 50 ms becomes 0.4 s.
        {"defaults", {defaults}, join({repeat(4, 31), {40}})},
        // 2 x 63 frames; per message 4 x 31, 100, 4 x 30, 5; the very last gets 40.
        {"two messages, cross fade both ways, 1 s",
         {message("One", kCrossFade, kCrossFade, 1000), message("Two", kCrossFade, kCrossFade, 1000)},
         join({repeat(4, 31), {100}, repeat(4, 30), {5}, repeat(4, 31), {100}, repeat(4, 30), {40}})},
        // Text picture, 30 hiding pictures of 40 ms, background of 50 ms.
        {"no showing, hiding", {message("A", 0, kWipeLeftToRight, 2000), message("B", 0, kWipeLeftToRight, 2000)},
         join({{200}, repeat(4, 30), {5}, {200}, repeat(4, 30), {40}})},
        {"neither effect", {message("A", 0, 0, 3000), message("B", 0, 0, 15000)}, {300, 40}},
        // Empty messages in between are skipped; a sixth message is never used.
        {"skipped and surplus messages",
         {message("A", 0, 0, 1000), message("", kCrossFade, 0, 500), message("  ", 0, 0, 500),
          message("D", 0, 0, 2000), message("E", 0, 0, 4000), message("F", 0, 0, 5000), message("G", 0, 0, 7000)},
         {100, 200, 40}}, // A, D and E; E is the last frame
    };
    for (const Case& c : cases) {
        const BannerRun run = buildBannerRun(whiteBanner(), c.messages, barPainter);
        EXPECT_TRUE(run.error.isEmpty()) << c.name;
        EXPECT_EQ(int(run.pictures.size()), bannerPictureCount(c.messages)) << c.name;
        EXPECT_EQ(frameDelays(run.pictures), c.delays) << c.name;
    }
}

// With both effects the 63 pictures are numbered 0 for the background, 1 to 30 for showing, 31 for
// the text, 32 to 61 for hiding and 62 for the background again; the indexes below rest on this.
TEST(BannerRun, PicturesRunFromBackgroundThroughTextAndBack)
{
    const QImage background = whiteBanner();
    BannerMessage m = message("Hi", kCrossFade, kCrossFade, 1000);
    // The 20 x 5 bar now covers x 3 to 22 and y 4 to 8, so (5, 5) lies on it and (2, 5) is one
    // pixel to its left.
    m.position = QPoint(3, 4);
    const BannerRun run = buildBannerRun(background, {m}, barPainter);
    ASSERT_EQ(run.pictures.size(), 63u);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    EXPECT_EQ(run.pictures[0].picture.pixel(5, 5), white);  // the bare background
    EXPECT_EQ(run.pictures[31].picture.pixel(5, 5), black); // the text at its position
    EXPECT_EQ(run.pictures[31].picture.pixel(2, 5), white);
    EXPECT_EQ(run.pictures[62].picture.pixel(5, 5), white); // gone again
    // Half-way through the cross fade the bar is grey.
    const int middle = qGray(run.pictures[16].picture.pixel(5, 5));
    // The wide range leaves room for rounding and for the exact progress of picture 16, yet pure
    // black at 0 and pure white at 255 both fail.
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);
    for (const BannerPicture& p : run.pictures)
        EXPECT_EQ(p.picture.size(), background.size());
}

TEST(BannerRun, AnEmptyFirstMessageGeneratesNothing)
{
    // The third list has text in its last message and is refused all the same: the first message
    // decides, and one holding only markup and a space counts as empty.
    for (const std::vector<BannerMessage>& messages :
         {std::vector<BannerMessage>{}, {message("", kCrossFade, 0, 500), message("", 0, 0, 500)},
          {message("<p> </p>", kCrossFade, 0, 500), message("", 0, 0, 500), message("third", 0, 0, 500)}}) {
        const BannerRun run = buildBannerRun(whiteBanner(), messages, barPainter);
        EXPECT_TRUE(run.pictures.empty());
        EXPECT_EQ(run.error, QStringLiteral("Enter text for animation!"));
        EXPECT_EQ(bannerPictureCount(messages), 0);
    }
}

TEST(BannerRun, ARunBeyondTheMemoryBudgetIsRefusedBeforeDrawing)
{
    // Counts the painter's calls, so that the zero at the end proves the refusal came before any
    // text was drawn.
    int painted = 0;
    const auto counting = [&](const QImage& b, const BannerMessage& m) {
        ++painted;
        return barPainter(b, m);
    };
    // Five messages of 63 pictures make 315, the number the error must contain. At 2100 x 2100 and
    // four bytes a pixel that is over 5 GB.
    std::vector<BannerMessage> messages(5, message("x", kCrossFade, kCrossFade, 500));
    const BannerRun run = buildBannerRun(whiteBanner(2100, 2100), messages, counting);
    EXPECT_TRUE(run.pictures.empty());
    EXPECT_TRUE(run.error.contains(QStringLiteral("315"))) << run.error.toStdString();
    EXPECT_EQ(painted, 0);
}

TEST(BannerFinish, TheRunReplacesTheDocumentWithEmptyJournalsAndCountsAsChanged)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 3, 8, 6);
    journal.AddUndoStep(0, UndoOp::Insert, 1);
    // Without a step to undo here, the later check that the journal is empty would prove nothing.
    ASSERT_TRUE(journal.canUndo());

    const BannerRun run = buildBannerRun(whiteBanner(468, 60), {message("Hello", kCrossFade, 0, 500)}, barPainter);
    ASSERT_EQ(run.pictures.size(), 32u);
    const RgbTriple white{255, 255, 255};
    ASSERT_TRUE(replaceDocumentWithBanner({doc, journal}, run.pictures, white).isEmpty());

    EXPECT_EQ(doc.frameCount(), 32);
    EXPECT_EQ(doc.layerCount(), 32);
    EXPECT_FALSE(journal.canUndo());
    EXPECT_FALSE(journal.canRedo());
    EXPECT_TRUE(doc.flags().DocumentModified);
    EXPECT_TRUE(doc.flags().DocumentOpen);
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_EQ(doc.animation().canvasWidth, 468);
    EXPECT_EQ(doc.animation().canvasHeight, 60);
    EXPECT_EQ(doc.params(0).SamplesPerPixel, 256);
    for (int i = 0; i < doc.frameCount(); ++i) {
        const FrameParams& p = doc.params(i);
        EXPECT_EQ(p.GIF_WinWidth, 468);
        EXPECT_EQ(p.Height, 60);
        EXPECT_EQ(p.GIF_XPos, 0);
        EXPECT_EQ(p.GIF_Action, DisposalBackground);
        EXPECT_FALSE(p.GIF_Interlaced);
        EXPECT_FALSE(p.GIF_FlagTranspColor);
        EXPECT_EQ(p.GIF_DelayTime, i + 1 == doc.frameCount() ? 40 : 4) << i;
    }
    // With no hiding effect the run ends on the text picture, and the bar at the default position
    // covers the top left corner.
    EXPECT_EQ(doc.picture(31).pixel(0, 0), qRgb(0, 0, 0));
}

TEST(BannerFinish, AnEmptyRunLeavesTheDocumentAsItWas)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 3, 8, 6);
    journal.AddUndoStep(0, UndoOp::Insert, 1);
    EXPECT_FALSE(replaceDocumentWithBanner({doc, journal}, {}, RgbTriple{}).isEmpty());
    EXPECT_EQ(doc.frameCount(), 3);
    EXPECT_TRUE(journal.canUndo());
}

TEST(BannerRun, MessagesAreDrawnByTheAnimatedTextModelAtTheirPosition)
{
    const QImage background = whiteBanner(120, 40);
    // The message takes HTML, so the plain letters are wrapped first. Without effects each run is
    // a single picture.
    BannerMessage left = message(animtext::styledTextHtml(QStringLiteral("WWW"), animtext::TextFormat{}), 0, 0, 500);
    BannerMessage moved = left;
    moved.position = QPoint(60, 0);
    const auto inked = [](const QImage& picture, int x0, int x1) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = x0; x < x1; ++x)
                count += qGray(picture.pixel(x, y)) < 128;
        return count;
    };
    // Without a third argument the run draws real text instead of the test bar.
    const BannerRun atLeft = buildBannerRun(background, {left});
    const BannerRun atRight = buildBannerRun(background, {moved});
    ASSERT_EQ(atLeft.pictures.size(), 1u);
    ASSERT_EQ(atRight.pictures.size(), 1u);
    EXPECT_GT(inked(atLeft.pictures[0].picture, 0, 60), 10);
    // This half stays empty only while the three letters fit in 60 pixels.
    EXPECT_EQ(inked(atLeft.pictures[0].picture, 60, 120), 0);
    EXPECT_EQ(inked(atRight.pictures[0].picture, 0, 60), 0);
    EXPECT_GT(inked(atRight.pictures[0].picture, 60, 120), 10);
}
