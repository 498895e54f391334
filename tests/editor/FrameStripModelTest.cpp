// The strip model follows the document through inserts, deletes, moves and
// clears, as a Qt model must (checked with QAbstractItemModelTester).
#include "editor/FrameStripModel.h"
#include "support/DocumentFixture.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::fillDocument;

TEST(FrameStripModel, FollowsDocumentChanges)
{
    AnimationDocument doc;
    FrameStripModel model(doc);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    fillDocument(doc, 4, 640, 480);
    ASSERT_EQ(model.rowCount(), 4);
    const QImage thumb = model.data(model.index(2), FrameStripModel::ThumbnailRole).value<QImage>();
    EXPECT_EQ(thumb.size(), QSize(120, 90));
    EXPECT_EQ(model.data(model.index(2), FrameStripModel::NumberTextRole).toString(), "№ 3");
    EXPECT_EQ(model.data(model.index(2), FrameStripModel::DelayTextRole).toString(), "0,10 sec");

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
