// The strip model follows the document through inserts, deletes, moves and
// clears, as a Qt model must (checked with QAbstractItemModelTester), and its
// thumbnails show the frames as they play.
#include "editor/EffectCommands.h"
#include "editor/FrameStripModel.h"
#include "output/AppendGifAsFrames.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"
#include "support/OptimisedGif.h"
#include "undo/UndoJournal.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;

TEST(FrameStripModel, FollowsDocumentChanges)
{
    AnimationDocument doc;
    FrameStripModel model(doc);
    // The tester is attached while the document is still empty, so it checks the model's signals
    // for the fill as well as for the later edits. In Fatal mode it aborts the test program at the
    // first inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    fillDocument(doc, 4, 640, 480);
    ASSERT_EQ(model.rowCount(), 4);
    const QImage thumb = model.data(model.index(2), FrameStripModel::ThumbnailRole).value<QImage>();
    // Thumbnails keep the aspect ratio: 640 x 480 is reduced by 120 / 640 = 0.1875, and 480 x
    // 0.1875 gives 90.
    EXPECT_EQ(thumb.size(), QSize(120, 90));
    EXPECT_EQ(model.data(model.index(2), FrameStripModel::NumberTextRole).toString(), "№ 3");
    EXPECT_EQ(model.data(model.index(2), FrameStripModel::DelayTextRole).toString(), "0.10 sec");

    // The last frame becomes the first. The comparison reads doc.picture(0) after the move, so row
    // 0 has to give the picture that arrived there.
    doc.moveFrame(3, 0);
    EXPECT_EQ(model.data(model.index(0), FrameStripModel::ThumbnailRole).value<QImage>().pixel(5, 5),
              doc.picture(0).scaled(120, 90).pixel(5, 5));
    doc.deleteFrames({1, 2});
    EXPECT_EQ(model.rowCount(), 2);
    doc.insertFrame(1, doc.picture(0), doc.paramsFromNeighbour(1));
    EXPECT_EQ(model.rowCount(), 3);
    doc.clearDocument();
    EXPECT_EQ(model.rowCount(), 0);
}

namespace {

// Encodes the bouncing-ball scenes as GIF bytes in memory and reads them back, so the caller gets
// a model as the reader makes it, with no file on disk.
gif::GifModel ballFile(int frames)
{
    const std::vector<uint8_t> bytes = tessaly::test::gifBytes(tessaly::test::optimisedGif(
        tessaly::test::bouncingBallScenes(frames, 40, 30), tessaly::test::bouncingBallPalette(), 8));
    return gif::GifReader().loadFromBuffer(bytes).model;
}

} // namespace

TEST(FrameStripModel, ThumbnailsShowFramesComposedAsTheyPlay)
{
    AnimationDocument doc;
    FrameStripModel model(doc);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const gif::GifModel file = ballFile(5);
    AppendGifAsFrames(doc, file, AppendGifOptions{});
    ASSERT_EQ(model.rowCount(), 5);
    const std::vector<gif::RgbaImage> played = gif::compositeAll(file);
    for (int row = 0; row < 5; ++row) {
        const QImage thumb = model.data(model.index(row), FrameStripModel::ThumbnailRole).value<QImage>();
        // At 40 x 30 the thumbnail is not reduced, so it can be compared pixel for pixel. The size
        // must hold before the loop reads pixels by coordinate.
        ASSERT_EQ(thumb.size(), QSize(40, 30));
        // Mismatches are added up and asserted once per thumbnail; one assertion per pixel could
        // give 1200 messages for a frame.
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // Pixels are stored row by row with four bytes each: (3, 2) starts at byte 4 * (2
                // * 40 + 3) = 332.
                const uint8_t* e = &played[size_t(row)].pixels[4 * size_t(y * 40 + x)];
                wrong += thumb.pixel(x, y) != qRgba(e[0], e[1], e[2], e[3]);
            }
        EXPECT_EQ(wrong, 0) << "thumbnail " << row + 1;
    }

    // A frame's disposal reaches the thumbnails of the frames after it.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    FrameParams p = doc.params(1);
    p.GIF_Action = DisposalPrevious;
    doc.setParams(1, p);
    bool thumbnailsAfter = false;
    // One signal has to cover rows 2 to 4 and name the thumbnail role. Its range may begin
    // earlier, but frame 1's disposal takes effect only after frame 1 was shown, so row 2 is the
    // first that needs it.
    for (const QList<QVariant>& args : changed)
        if (args.at(0).toModelIndex().row() <= 2 && args.at(1).toModelIndex().row() == 4
            && args.at(2).value<QList<int>>().contains(FrameStripModel::ThumbnailRole))
            thumbnailsAfter = true;
    EXPECT_TRUE(thumbnailsAfter);
}

TEST(FrameStripModel, SeeThroughPixelsOfAThumbnailAreSeeThrough)
{
    AnimationDocument doc;
    FrameStripModel model(doc);
    fillDocument(doc, 1, 8, 6);
    QImage picture = doc.picture(0).convertToFormat(QImage::Format_ARGB32);
    picture.setPixel(2, 3, qRgba(1, 2, 3, 0));
    doc.setStripPicture(0, picture);
    const QImage thumb = model.data(model.index(0), FrameStripModel::ThumbnailRole).value<QImage>();
    EXPECT_EQ(qAlpha(thumb.pixel(2, 3)), 0);
    EXPECT_EQ(qAlpha(thumb.pixel(3, 3)), 255);
}

TEST(FrameStripModel, EveryCellShowsTheAnimationsOneBackground)
{
    AnimationDocument doc;
    FrameStripModel model(doc);
    fillDocument(doc, 3, 8, 6);
    // Frames read from a file keep the colour each was decoded over.
    const QColor own[] = {Qt::red, Qt::green, Qt::magenta};
    // Each frame gets a background of its own, unlike the document's, so a cell that took the
    // colour from its frame would be found out.
    for (int i = 0; i < 3; ++i) {
        FrameParams p = doc.params(i);
        p.GIF_Background = RgbTriple::fromQColor(own[i]);
        doc.setParams(i, p);
    }
    doc.setBackground(RgbTriple::fromQColor(QColor(0, 0, 200)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(model.data(model.index(i), FrameStripModel::BackgroundRole).value<QColor>(), QColor(0, 0, 200))
            << "frame " << i + 1;

    // The spy starts after the setup, so it holds only what the second background change sends.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    doc.setBackground(RgbTriple::fromQColor(QColor(250, 250, 0)));
    bool everyRow = false;
    for (const QList<QVariant>& args : changed)
        everyRow = everyRow
            || (args.at(0).toModelIndex().row() == 0 && args.at(1).toModelIndex().row() == 2
                && args.at(2).value<QList<int>>().contains(FrameStripModel::BackgroundRole));
    EXPECT_TRUE(everyRow) << "a new background repaints every cell";
    EXPECT_EQ(model.data(model.index(2), FrameStripModel::BackgroundRole).value<QColor>(), QColor(250, 250, 0));
}

TEST(FrameStripModel, AShadowGrowingTheNextFrameAndItsUndoRedrawTheFrameBefore)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    FrameStripModel model(doc);
    fillDocument(doc, 2, 20, 16);
    auto thumbnails = [](const FrameStripModel& m) {
        QList<QImage> all;
        for (int i = 0; i < m.rowCount(); ++i)
            all.append(m.data(m.index(i), FrameStripModel::ThumbnailRole).value<QImage>());
        return all;
    };
    // The result is thrown away; the call makes the model produce its thumbnails once, so that one
    // it keeps and fails to renew shows up below.
    thumbnails(model); // the strip has been painted
    doc.setCurrentIndex(1);
    doc.loadFrameLayer(1);
    ASSERT_EQ(ShadowFrame(EditContext{doc, journal}, 70, 2.0, 3, false), QString());
    ASSERT_NE(doc.picture(1).size(), QSize(20, 16)) << "the shadow grows the picture";
    // A freshly made model has no earlier thumbnails to reuse, so its strip is the reference. Both
    // rows are compared, row 0 too, although only frame 1 was edited.
    EXPECT_EQ(thumbnails(model), thumbnails(FrameStripModel(doc))) << "after the shadow";
    ASSERT_EQ(journal.Undo(), QString());
    ASSERT_EQ(doc.picture(1).size(), QSize(20, 16));
    EXPECT_EQ(thumbnails(model), thumbnails(FrameStripModel(doc))) << "after the undo";
}
