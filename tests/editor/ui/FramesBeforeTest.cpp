// A frame-optimised GIF in the editor: the strip shows every frame as it
// plays with see-through parts over the checker, the canvas shows the frames
// before under the frame's own pixels while "Show frames before" is on, and
// that view never changes the document or the file it writes.
#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "editor/FrameStripModel.h"
#include "editor/tools/DrawingEditor.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/CheckerBrush.h"
#include "editor/ui/EditorPage.h"
#include "editor/ui/FrameStripView.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/ThumbnailDelegate.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/OptimisedGif.h"
#include "undo/UndoJournal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// These are shared by the scenes, the pixel index into the composited frames and the thumbnail
// geometry, so the parts stay in step when a size changes.
constexpr int kWidth = 100, kHeight = 64, kFrames = 6;

// The animation is encoded to bytes and read back, so the tests start from what the reader makes
// of a file and not from the model that was built.
gif::GifModel ballFile()
{
    const std::vector<uint8_t> bytes = test::gifBytes(
        test::optimisedGif(test::bouncingBallScenes(kFrames, kWidth, kHeight), test::bouncingBallPalette(), 8));
    return gif::GifReader().loadFromBuffer(bytes).model;
}

// Imports the file as frames, then makes `current` the current frame and loads its layer. Both
// calls take the same index, so the canvas and the document agree on the frame.
void openBall(AnimationDocument& doc, int current)
{
    AppendGifOptions options;
    options.fileName = QStringLiteral("ball.gif");
    AppendGifAsFrames(doc, ballFile(), options);
    doc.setCurrentIndex(current);
    doc.loadFrameLayer(current);
    doc.flags().DocumentOpen = true;
}

// The alpha byte is forced to 255 on both sides, so only the colour counts. Either of the two
// checker colours will do, which spares the tests from working out which square a point falls in.
bool isCheckerColour(QRgb c)
{
    return (c | 0xFF000000) == 0xFFFFFFFF || (c | 0xFF000000) == kCheckerGrey;
}

// A document with the ball animation in a visible form, plus the helpers that read screen pixels
// and the written file. The form is declared last so that it is destroyed before the document and
// journal it refers to.
struct Editor {
    AnimationDocument doc;
    UndoJournal journal;
    std::unique_ptr<InterfaceForm> form;

    // The document is filled before the form is built on it. Events are processed after showing,
    // so layout is settled before a test grabs a view or maps a point.
    explicit Editor(int current)
    {
        openBall(doc, current);
        form = std::make_unique<InterfaceForm>(doc, journal);
        form->resize(1200, 800);
        form->show();
        QApplication::processEvents();
    }
    AnimationDisplay& display() { return *form->animationDisplay(); }
    // Adding half a pixel aims at the middle of the bitmap pixel, so rounding under zoom does not
    // slip to a neighbour.
    QRgb shownAt(QPoint bitmapPixel)
    {
        const QImage shot = display().viewport()->grab().toImage();
        return shot.pixel(display().mapFromBitmap(QPointF(bitmapPixel) + QPointF(0.5, 0.5)));
    }
    // Where pixel `p` of row `row`'s thumbnail lies in the strip's viewport.
    QPoint stripPoint(int row, QPoint p)
    {
        // Repeats the thumbnail's placement: the cell less its border on each side, with the
        // picture centred in it at its full 100 x 64 size. If the delegate places or scales it
        // differently, this must follow.
        const QRect cell = form->frameStrip()->visualRect(form->frameStripModel()->index(row));
        const QRect box = cell.adjusted(ThumbnailDelegate::kBorder, ThumbnailDelegate::kBorder,
                                        -ThumbnailDelegate::kBorder, -ThumbnailDelegate::kBorder);
        QRect target(QPoint(0, 0), QSize(kWidth, kHeight));
        target.moveCenter(box.center());
        return target.topLeft() + p;
    }
    std::vector<uint8_t> written()
    {
        // Edits still pending on the canvas have to reach the document first, or the bytes would
        // lack them. The encoder's result must be false for the save to count as done.
        doc.flushCanvasCommit();
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(encodePlainSave(doc, bytes));
        return bytes;
    }
};

// A sky pixel far from the ball: see-through in every frame after the first.
const QPoint kSky(4, 4);

} // namespace

TEST(FramesBefore, StripShowsEachFrameAsItPlays)
{
    Editor editor(0);
    const gif::GifModel file = ballFile();
    const std::vector<gif::RgbaImage> played = gif::compositeAll(file);
    const QImage strip = editor.form->frameStrip()->viewport()->grab().toImage();
    // Row 0 holds the sky itself and would prove nothing; the later rows can show it only through
    // composition.
    for (int row = 1; row < 3; ++row) {
        // Four bytes per pixel, row after row: the sky at (4, 4) starts at byte 4 * (4 * 100 + 4)
        // = 1616.
        const uint8_t* expected = &played[size_t(row)].pixels[4 * (size_t(kSky.y()) * kWidth + size_t(kSky.x()))];
        EXPECT_EQ(strip.pixel(editor.stripPoint(row, kSky)), qRgb(expected[0], expected[1], expected[2]))
            << "thumbnail " << row + 1 << " shows the sky of frame 1, not its own see-through fill";
    }
}

TEST(FramesBefore, SeeThroughPixelsOfAThumbnailShowTheChecker)
{
    Editor editor(0);
    // Frame 1's sky becomes see-through, so nothing lies below it.
    const QRgb sky = editor.doc.picture(0).pixel(kSky);
    QImage picture = editor.doc.layer(0).bitmapWithAlpha();
    // At least one pixel must have changed, or the checks below would be looking at an unaltered
    // frame.
    ASSERT_GT(makeColourSeeThrough(picture, sky), 0);
    editor.doc.layer(0).setBitmapWithAlpha(picture);
    // The edit was made on the layer; this carries it into the strip picture from which the
    // thumbnails are drawn.
    editor.doc.flattenFrameToStrip(0);
    QApplication::processEvents();
    const QImage strip = editor.form->frameStrip()->viewport()->grab().toImage();
    EXPECT_TRUE(isCheckerColour(strip.pixel(editor.stripPoint(0, kSky))))
        << std::hex << strip.pixel(editor.stripPoint(0, kSky));
    EXPECT_TRUE(isCheckerColour(strip.pixel(editor.stripPoint(1, kSky))))
        << "frame 2 is see-through there too";
}

TEST(FramesBefore, CanvasShowsTheFramesBeforeDimmedUnderTheFramesOwnPixels)
{
    Editor editor(3);
    QCheckBox* toggle = editor.form->findChild<QCheckBox*>(QStringLiteral("chkShowFramesBefore"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), QStringLiteral("Show frames before"));

    // The sky of frame 1 shows through, dimmed: a mix of blue sky and checker.
    const QRgb on = editor.shownAt(kSky);
    // Neither pure checker nor unmixed: blue must lead red by more than 15 for the sky to be
    // recognisable.
    EXPECT_FALSE(isCheckerColour(on)) << std::hex << on;
    EXPECT_GT(qBlue(on), qRed(on) + 15);
    EXPECT_LT(qRed(on), 255);
    // The frame's own pixels are drawn as they are.
    const QImage own = editor.doc.picture(3);
    // In the flattened picture, see-through parts are filled with the frame's key colour. The
    // first pixel that differs from it is therefore one the frame draws itself.
    const QRgb key = editor.doc.params(3).GIF_TranspColor.toQRgb();
    QPoint ownPixel(-1, -1);
    // The break leaves only the inner loop; the outer one stops because x is no longer negative.
    for (int y = 0; y < kHeight && ownPixel.x() < 0; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((own.pixel(x, y) | 0xFF000000) != (key | 0xFF000000)) {
                ownPixel = QPoint(x, y);
                break;
            }
    ASSERT_GE(ownPixel.x(), 0);
    // Exact equality shows that the dimming touches the frames before and not the frame on the
    // canvas.
    EXPECT_EQ(editor.shownAt(ownPixel), own.pixel(ownPixel));

    // Switching the view off must change the sky back to checker and leave the frame's own pixel
    // as it was.
    toggle->setChecked(false);
    EXPECT_TRUE(isCheckerColour(editor.shownAt(kSky))) << std::hex << editor.shownAt(kSky);
    EXPECT_EQ(editor.shownAt(ownPixel), own.pixel(ownPixel));
}

TEST(FramesBefore, TheToggleNeverChangesTheDocumentOrTheWrittenFile)
{
    // Two editors open the same frame and differ only in the toggle, so the second serves as the
    // yardstick for the first.
    Editor on(3);
    Editor off(3);
    off.form->findChild<QCheckBox*>(QStringLiteral("chkShowFramesBefore"))->setChecked(false);
    const std::vector<uint8_t> before = on.written();
    ASSERT_EQ(before, off.written());

    QCheckBox* toggle = on.form->findChild<QCheckBox*>(QStringLiteral("chkShowFramesBefore"));
    toggle->setChecked(false);
    toggle->setChecked(true);
    // Grabbing forces a repaint with the frames before shown, so a paint that altered the document
    // would be noticed in the bytes below.
    on.display().viewport()->grab();
    EXPECT_EQ(on.written(), before);
    EXPECT_TRUE(on.journal.UndoList().empty());
    EXPECT_FALSE(on.doc.flags().DocumentModified);

    // The same fill on the see-through sky, with the frames before shown and
    // without: it fills the frame's own pixels only, alike in both.
    const QImage original = on.doc.picture(3);
    // Both editors get the same tool, colour and click, so the toggle is the one thing that could
    // make their results differ.
    for (Editor* editor : {&on, &off}) {
        editor->form->pages()->setCurrentIndex(InterfaceForm::EditorTab);
        QApplication::processEvents();
        DrawingEditor& tools = editor->form->editorPage()->editor();
        QTest::mouseClick(editor->form->editorPage()->toolButton(Tool::Fill), Qt::LeftButton);
        ColourPanel colours = tools.colours();
        colours.fillColour = colourValue(0, 255, 0);
        tools.setColours(colours);
        QTest::mouseClick(editor->display().viewport(), Qt::LeftButton, {},
                          editor->display().mapFromBitmap(QPointF(kSky) + QPointF(0.5, 0.5)));
        // Brings the fill from the canvas into the document before the frame pictures are
        // compared.
        editor->doc.flushCanvasCommit();
    }
    EXPECT_EQ(on.doc.picture(3), off.doc.picture(3));
    // Guards the equality above, which would also hold if neither click had filled anything.
    EXPECT_NE(on.doc.picture(3), original) << "the fill changed the frame";
    EXPECT_EQ(on.written(), off.written());
}
