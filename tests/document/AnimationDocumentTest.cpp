// The document's invariants through its operations: strip and layers in step,
// flattening, canvas display of transparency, checked indexes, busy guard.
#include "document/AnimationDocument.h"
#include "document/ProgrammingError.h"
#include "document/TestObjects.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::filledRect;
using tessaly::test::solidPicture;

namespace {

// openFrames gives frame i the colour at i % 6, so frame 0 is red, 1 green, 2 blue and 3 yellow.
// The tests recognise a frame by this colour after an insert, delete or move has changed its
// index.
const QColor kFrameColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};

// The delay depends on the index, 10 for frame 0, 20 for frame 1 and 30 for frame 2, so a test can
// tell which frame a copied record came from.
FrameParams gifFrameParams(int index, const QString& file)
{
    FrameParams p;
    p.FileName = file;
    // Frame and window share the 8 x 6 size of the pictures openFrames makes, so each frame fills
    // its window.
    p.Width = p.GIF_WinWidth = 8;
    p.Height = p.GIF_WinHeight = 6;
    p.GIF_DelayTime = 10 * (index + 1);
    return p;
}

// A document as an open of an n-frame file leaves it.
void openFrames(AnimationDocument& doc, int n)
{
    // Clearing first lets the helper start from any state of the document. The index and the
    // canvas are set only once the frames exist, since frame 0 has to be a valid index by then.
    doc.clearDocument();
    for (int i = 0; i < n; ++i)
        doc.appendFrame(solidPicture(8, 6, kFrameColours[i % 6]), gifFrameParams(i, QString("f%1.gif").arg(i)));
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    doc.flags().DocumentOpen = true;
}

// Compares the strip picture with the flattened layer rather than with its bitmap, so drawn
// objects count as well. The ASSERT leaves only this helper, not the calling test; it keeps the
// loop from asking for a layer that is not there.
void expectInStep(const AnimationDocument& doc)
{
    ASSERT_EQ(doc.frameCount(), doc.layerCount());
    for (int i = 0; i < doc.frameCount(); ++i)
        EXPECT_EQ(doc.picture(i), doc.layer(i).flattened()) << "frame " << i;
}

// Forces alpha to 255 so that the result compares directly with qRgb() and QColor::rgb(), which
// are opaque. Checks on transparency must read image.pixel() themselves, because this helper hides
// alpha.
QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000; }

} // namespace

TEST(AnimationDocument, StartsEmptyWithDefaults)
{
    AnimationDocument doc;
    EXPECT_TRUE(doc.isEmpty());
    // An index of -1 means that no frame is current; deleting the last frame leads back to it.
    EXPECT_EQ(doc.currentIndex(), -1);
    EXPECT_FALSE(doc.flags().DocumentOpen);
    EXPECT_FALSE(doc.flags().NewAnimation);
    EXPECT_FALSE(doc.flags().DocumentModified);
    EXPECT_EQ(doc.animation().canvasWidth, 105);
    EXPECT_EQ(doc.animation().canvasHeight, 105);
    EXPECT_EQ(doc.flags().DefaultDelay, 30);
    EXPECT_EQ(doc.flags().LoopCountFromFile, 0);
}

// Canvas size, background, loop and comment change only through setters, and
// a panel learns of every real change from one signal.
TEST(AnimationDocument, AnimationValuesAnnounceEachRealChangeOnce)
{
    AnimationDocument doc;
    int changes = 0;
    QObject::connect(&doc, &AnimationDocument::animationChanged, [&] { ++changes; });
    // The steps share one document and depend on their order: the second 40 x 30 counts as no
    // change only because the step before has already set it. The last step resets size,
    // background, repeat values and comment together and still expects a single signal.
    const struct {
        const char* what;
        std::function<void()> change;
        int expected;
    } steps[] = {
        {"canvas size", [&] { doc.setCanvasSize(40, 30); }, 1},
        {"same canvas size", [&] { doc.setCanvasSize(40, 30); }, 0},
        {"background", [&] { doc.setBackground({1, 2, 3}); }, 1},
        {"same background", [&] { doc.setBackground({1, 2, 3}); }, 0},
        {"repeat once", [&] { doc.setRepeatForever(false); }, 1},
        {"repeat count", [&] { doc.setRepeatCount(4); }, 1},
        {"comment", [&] { doc.setAnimationComment({QStringLiteral("a")}); }, 1},
        {"whole record unchanged", [&] { doc.setAnimation(doc.animation()); }, 0},
        {"whole record back to defaults", [&] { doc.setAnimation(AnimationSettings{}); }, 1},
    };
    for (const auto& step : steps) {
        // Reset for each step, so that expected is the number of signals from that step alone and
        // not a running total.
        changes = 0;
        step.change();
        EXPECT_EQ(changes, step.expected) << step.what;
    }
    EXPECT_TRUE(doc.animation() == AnimationSettings{});
}

TEST(AnimationDocument, OpenedAnimationHasOneLayerPerFrameAndShowsFrameZero)
{
    AnimationDocument doc;
    openFrames(doc, 3);
    EXPECT_EQ(doc.frameCount(), 3);
    EXPECT_EQ(doc.layerCount(), 3);
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(0).bitmap());
    EXPECT_TRUE(doc.canvas().objects().isEmpty());
    expectInStep(doc);
}

TEST(AnimationDocument, InsertFollowsTheProtocol)
{
    AnimationDocument doc;
    openFrames(doc, 3);
    // Set after the frames are opened and before the insert, so the grey found on layer 1 below
    // must come from the document's background at the time of the insert.
    doc.setBackground(RgbTriple::fromQColor(Qt::gray));
    // A frame going in at 1 takes its values from the frame before it: the delay is 10, from frame
    // 0, and not the 20 of the frame now at index 1.
    FrameParams p = doc.paramsFromNeighbour(1);
    EXPECT_EQ(p.GIF_DelayTime, doc.params(0).GIF_DelayTime);

    doc.insertFrame(1, solidPicture(8, 6, Qt::black), p);
    ASSERT_EQ(doc.frameCount(), 4);
    expectInStep(doc);
    EXPECT_EQ(doc.currentIndex(), 1);
    EXPECT_EQ(doc.selectedIndexes(), QList<int>{1});
    EXPECT_EQ(pixel(doc.picture(1), 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(doc.picture(2), 0, 0), QColor(Qt::green).rgb()) << "later frames shift up by one";
    EXPECT_EQ(doc.layer(1).background(), RgbTriple::fromQColor(Qt::gray));
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(1).bitmap()) << "the new frame is shown";
}

TEST(AnimationDocument, DeletingFramesZeroAndTwoOfThree)
{
    AnimationDocument doc;
    openFrames(doc, 3);
    // Both indexes name positions before the call. Of red, green and blue, the frames at 2 and 0
    // go and green remains, now at index 0. The current frame is among those deleted, so the
    // canvas has to be loaded again from the survivor.
    doc.deleteFrames({2, 0});
    ASSERT_EQ(doc.frameCount(), 1);
    EXPECT_EQ(doc.layerCount(), 1);
    EXPECT_EQ(doc.params(0).FileName, "f1.gif") << "the former frame 1 now names the document";
    EXPECT_EQ(pixel(doc.picture(0), 3, 3), QColor(Qt::green).rgb());
    EXPECT_EQ(doc.currentIndex(), 0);
    EXPECT_EQ(doc.canvas().bitmap(), doc.layer(0).bitmap());
    expectInStep(doc);

    doc.deleteFrames({0});
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_EQ(doc.layerCount(), 0);
    EXPECT_EQ(doc.currentIndex(), -1);
    EXPECT_TRUE(doc.canvas().bitmap().isNull());
}

TEST(AnimationDocument, MovingLastFrameToFrontMovesLayerAndStripTogether)
{
    AnimationDocument doc;
    openFrames(doc, 4);
    // The object marks layer 3, so the test can see that the layer itself moved and not just its
    // picture. The flatten must come before the picture is read, or the strip would still show
    // plain yellow.
    doc.layer(3).objects().append(filledRect(QRect(1, 1, 2, 2), Qt::white));
    doc.flattenFrameToStrip(3);
    const QImage moved = doc.picture(3);
    // Moving 3 to 0 pushes the former frames 0 to 2 up by one. The selected frame 3 becomes 0 and
    // the selected frame 1 becomes 2, which gives the selection {0, 2} checked below.
    doc.setSelection({1, 3}, 3);

    doc.moveFrame(3, 0);
    EXPECT_EQ(doc.picture(0), moved);
    EXPECT_EQ(doc.layer(0).objects().count(), 1);
    EXPECT_EQ(pixel(doc.picture(1), 0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(doc.currentIndex(), 0) << "the current frame follows its frame";
    EXPECT_EQ(doc.selectedIndexes(), (QList<int>{0, 2}));
    expectInStep(doc);
}

TEST(AnimationDocument, FlattenDrawsObjectsOnlyWhenThereAreAny)
{
    AnimationDocument doc;
    openFrames(doc, 2);
    const QImage before = doc.layer(1).bitmap();
    doc.flattenFrameToStrip(1);
    EXPECT_EQ(doc.picture(1), before) << "a layer without objects flattens to its bitmap";

    // The rectangle covers x 2 to 4 and y 2 to 3, so pixel (3, 3) lies inside it and turns black
    // while (0, 0) lies outside and stays green.
    doc.layer(1).objects().append(filledRect(QRect(2, 2, 3, 2), Qt::black));
    doc.flattenFrameToStrip(1);
    EXPECT_EQ(pixel(doc.picture(1), 3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(doc.picture(1), 0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(doc.layer(1).objects().count(), 1) << "the layer keeps its objects editable";
    EXPECT_EQ(doc.layer(1).bitmap(), before) << "flattening leaves the layer bitmap alone";
    EXPECT_EQ(doc.picture(1).format(), QImage::Format_RGB888);
}

TEST(AnimationDocument, SeeThroughPixelsTravelInAlphaFromStripToLayerAndCanvas)
{
    AnimationDocument doc;
    openFrames(doc, 1);
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(QColor(Qt::black));
    picture.setPixel(0, 0, qRgba(0, 255, 0, 0)); // see-through, hidden green
    FrameParams p = gifFrameParams(1, QStringLiteral("f1.gif"));
    // The record names black as the transparent colour while the picture is filled with opaque
    // black. If the colour decided, nearly the whole frame would vanish; only the alpha of pixel
    // (0, 0) may make a hole.
    p.GIF_FlagTranspColor = true;
    p.GIF_TranspColor = RgbTriple::fromQColor(Qt::black);
    doc.appendFrame(picture, p);
    expectInStep(doc);

    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    const QImage shown = doc.canvas().displayImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "checker shows through";
    EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 255) << "black stays visible though it is the transparent colour";
    EXPECT_EQ(doc.picture(1).pixel(0, 0), qRgba(0, 255, 0, 0)) << "the strip keeps alpha and colour";
    EXPECT_EQ(doc.layer(1).alphaAt(0, 0), 0);

    // Loaded after the see-through frame on purpose: the alpha of frame 1 must not linger on the
    // canvas when an opaque frame replaces it.
    doc.loadFrameLayer(0);
    EXPECT_EQ(qAlpha(doc.canvas().displayImage().pixel(0, 0)), 255) << "frame 0 is opaque";
    EXPECT_FALSE(doc.picture(0).hasAlphaChannel()) << "opaque pictures stay 24-bit";
}

TEST(AnimationDocument, EnsureFrameLayerCases)
{
    AnimationDocument doc;
    openFrames(doc, 2);

    // Existing layer: takes the canvas bitmap and the canvas objects.
    doc.canvas().setBitmap(solidPicture(8, 6, Qt::white));
    doc.canvas().objects().append(filledRect(QRect(0, 0, 1, 1), Qt::black));
    // The first call moves the white bitmap and the one object into layer 0. The second call below
    // repeats it with the same canvas, so a count of 2 would mean that objects pile up.
    doc.ensureFrameLayer(0);
    EXPECT_EQ(pixel(doc.layer(0).bitmap(), 4, 4), QColor(Qt::white).rgb());
    EXPECT_EQ(doc.layer(0).objects().count(), 1);
    doc.ensureFrameLayer(0);
    EXPECT_EQ(doc.layer(0).objects().count(), 1) << "objects are replaced, not added again";

    // Fewer layers than frames: a frame inserted into the strip gets a layer
    // that copies the canvas and holds the strip picture.
    doc.appendFrame(solidPicture(8, 6, Qt::blue), gifFrameParams(2, "f2.gif"));
    EXPECT_EQ(doc.layerCount(), 3);
    EXPECT_EQ(pixel(doc.layer(2).bitmap(), 0, 0), QColor(Qt::blue).rgb());
    EXPECT_TRUE(doc.layer(2).objects().isEmpty()) << "an appended layer starts without objects";

    // Three frames make 2 the last valid index; the call must refuse 3 and not create a layer
    // without a frame.
    EXPECT_THROW(doc.ensureFrameLayer(3), ProgrammingError);

    // A strip entry inserted before existing frames: its layer copies the canvas,
    // objects included, and holds the strip picture.
    doc.insertStripEntry(1, solidPicture(8, 6, Qt::cyan), gifFrameParams(1, "new.gif"));
    // insertStripEntry touches the strip alone, so there are now four frames but three layers.
    // ensureFrameLayer(1) closes the gap by inserting a layer at 1, which moves the green one to
    // 2.
    EXPECT_EQ(doc.layerCount(), 3);
    doc.ensureFrameLayer(1);
    ASSERT_EQ(doc.layerCount(), 4);
    EXPECT_EQ(pixel(doc.layer(1).bitmap(), 4, 4), QColor(Qt::cyan).rgb());
    // This is the black object still on the canvas from the start of the test. It covers only
    // pixel (0, 0), so the cyan check at (4, 4) reads the bitmap.
    EXPECT_EQ(doc.layer(1).objects().count(), 1);
    EXPECT_EQ(pixel(doc.layer(2).bitmap(), 0, 0), QColor(Qt::green).rgb()) << "old frame 1 moved to 2";
}

TEST(AnimationDocument, CommitCanvasWritesTheEditIntoLayerAndStrip)
{
    AnimationDocument doc;
    openFrames(doc, 2);
    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    // Starts at a value no frame has, so the later check for 1 also proves that the signal was
    // sent.
    int committed = -1;
    QObject::connect(&doc, &AnimationDocument::canvasAboutToBeCommitted, [&](int i) {
        committed = i;
        // Runs inside the signal, while the strip still holds the old green; a listener can
        // therefore save the state before the edit.
        EXPECT_EQ(pixel(doc.picture(1), 0, 0), QColor(Qt::green).rgb()) << "announced before the change";
    });
    doc.canvas().objects().append(filledRect(QRect(0, 0, 8, 6), Qt::black));
    doc.commitCanvas();
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(pixel(doc.picture(1), 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(doc.layer(1).objects().count(), 1);
    expectInStep(doc);
}

TEST(AnimationDocument, PendingCanvasEditIsCommittedByTimerOrBeforeStructuralChanges)
{
    AnimationDocument doc;
    openFrames(doc, 3);
    // Short enough for the timer to fire within the test; the later part sets a minute so that
    // only the frame switch can cause the commit.
    doc.setCommitDelayForTesting(20);
    doc.canvas().objects().append(filledRect(QRect(0, 0, 8, 6), Qt::black));
    doc.scheduleCanvasCommit();
    EXPECT_TRUE(doc.canvasCommitPending());
    QElapsedTimer clock;
    clock.start();
    // The timer needs a running event loop. The limit of 5000 ms ends the wait if it never fires,
    // and the pixel check then fails on a frame that is still red.
    while (doc.canvasCommitPending() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(pixel(doc.picture(0), 0, 0), qRgb(0, 0, 0));

    // Switching frames before the timer fires still keeps the edit.
    doc.setCommitDelayForTesting(60000);
    // The black rectangle covers the whole canvas and would hide the white bitmap in the flattened
    // picture, so it has to go first.
    doc.canvas().objects().clear();
    doc.canvas().setBitmap(solidPicture(8, 6, Qt::white));
    doc.scheduleCanvasCommit();
    // The edit belongs to frame 0 and must be committed there before the index changes; committing
    // afterwards would write it into frame 2.
    doc.setCurrentIndex(2);
    EXPECT_FALSE(doc.canvasCommitPending());
    EXPECT_EQ(pixel(doc.picture(0), 0, 0), QColor(Qt::white).rgb());
}

TEST(AnimationDocument, ClearDocumentEmptiesEverything)
{
    AnimationDocument doc;
    openFrames(doc, 3);
    doc.canvas().objects().append(filledRect(QRect(0, 0, 1, 1), Qt::black));
    // Leaves a commit waiting, which clearDocument has to cancel, since the frame it was meant for
    // is gone.
    doc.scheduleCanvasCommit();
    doc.clearDocument();
    EXPECT_EQ(doc.frameCount(), 0);
    EXPECT_EQ(doc.layerCount(), 0);
    EXPECT_TRUE(doc.canvas().bitmap().isNull());
    EXPECT_TRUE(doc.canvas().objects().isEmpty());
    EXPECT_FALSE(doc.canvasCommitPending());
    EXPECT_TRUE(doc.selectedIndexes().isEmpty());
}

TEST(AnimationDocument, BadIndexesAreProgrammingErrors)
{
    AnimationDocument doc;
    openFrames(doc, 2);
    EXPECT_THROW(doc.params(2), ProgrammingError);
    EXPECT_THROW(doc.picture(-1), ProgrammingError);
    EXPECT_THROW(doc.layer(5), ProgrammingError);
    EXPECT_THROW(doc.loadFrameLayer(2), ProgrammingError);
    EXPECT_THROW(doc.flattenFrameToStrip(-1), ProgrammingError);
    EXPECT_THROW(doc.insertFrame(4, QImage(), FrameParams()), ProgrammingError);
    // Index 0 is valid and 7 is not. The frame count checked below shows that the list is refused
    // as a whole, before frame 0 is removed.
    EXPECT_THROW(doc.deleteFrames({0, 7}), ProgrammingError);
    EXPECT_THROW(doc.moveFrame(0, 2), ProgrammingError);
    EXPECT_THROW(doc.setSelection({0, 9}, 0), ProgrammingError);
    EXPECT_EQ(doc.frameCount(), 2) << "a refused call changes nothing";
    EXPECT_EQ(doc.layerCount(), 2);
}

TEST(AnimationDocument, CommandsAreRefusedWhileABulkOperationServesTheEventLoop)
{
    AnimationDocument doc;
    openFrames(doc, 2);
    // Starts as true, so the EXPECT_FALSE below passes only if the queued call really ran and was
    // refused.
    bool ran = true;
    {
        // The guard holds until the end of this block. The events are processed inside it, so the
        // queued command meets a busy document.
        AnimationDocument::BulkOperation bulk(doc);
        // A click that arrives while the loop serves events.
        QTimer::singleShot(0, &doc, [&] { ran = doc.runCommand([&] { doc.deleteFrames({0}); }); });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(ran);
        EXPECT_EQ(doc.frameCount(), 2);
    }
    EXPECT_FALSE(doc.isBusy());
    // The same command as before is now accepted, which shows that the refusal came from the guard
    // and not from the command.
    EXPECT_TRUE(doc.runCommand([&] { doc.deleteFrames({0}); }));
    EXPECT_EQ(doc.frameCount(), 1);
}

TEST(VectorObjectList, CopiesAreIndependent)
{
    VectorObjectList a;
    a.append(filledRect(QRect(0, 0, 1, 1), Qt::black));
    VectorObjectList b = a;
    b.append(filledRect(QRect(1, 1, 1, 1), Qt::white));
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(b.count(), 2);
    // The counts alone would also fit two lists pointing at the same objects; different addresses
    // show that the copy made its own.
    EXPECT_NE(&a.at(0), &b.at(0));
    EXPECT_THROW(a.at(1), ProgrammingError);
    EXPECT_THROW(a.take(-1), ProgrammingError);
}
