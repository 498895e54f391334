// Writing frames to a project and reading them back: order, objects,
// parameters, pictures and animation values survive, frames return to their
// recorded indexes, and the live document is never changed by writing.
#include "project/FrameRecord.h"
#include "project/ProjectFile.h"

#include "ProjectTestSupport.h"
#include "support/DocumentFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Three frames; frame 1 holds a curved text and a polyline, frame 2 a
// translucent bitmap object (first, so it precedes the frame object) and a
// line with arrowheads.
void buildThreeFrames(AnimationDocument& doc)
{
    // Clearing first makes the appended frames 0, 1 and 2, the numbers that the layer calls below
    // and the tests rely on.
    doc.clearDocument();
    for (int i = 0; i < 3; ++i) {
        FrameParams p = test::distinctParams(i, 40, 30);
        doc.appendFrame(test::patternPicture(40, 30, i), p);
    }
    doc.layer(1).objects().append(test::curvedText(1));
    doc.layer(1).objects().append(test::polyline(2));
    doc.layer(2).objects().append(test::translucentBitmap(3));
    doc.layer(2).objects().append(test::arrowLine(4));
    // Must follow the appends above: flattening draws a layer's objects into its strip picture.
    // Without it the strip would still hold the bare pattern pictures, and the picture comparisons
    // after reading would say nothing about objects.
    for (int i = 0; i < 3; ++i)
        doc.flattenFrameToStrip(i);
    doc.setCurrentIndex(0);
    doc.loadFrameLayer(0);
    doc.setBackground({40, 50, 60});
    // A finite loop with a non-zero count is used because a count of 0 reads back as repeating
    // forever, which would make the animation differ from the source.
    doc.setRepeatForever(false);
    doc.setRepeatCount(7);
    doc.setAnimationComment({QStringLiteral("first line"), QStringLiteral("second")});
}

} // namespace

TEST(ProjectFileRoundTrip, ThreeFramesKeepOrderObjectsParametersAndPictures)
{
    AnimationDocument source;
    buildThreeFrames(source);
    // Taken before encoding. QImage shares its pixels until one side is written to, so if encoding
    // drew on the layer, this copy would keep the old pixels and the comparison below would fail.
    const QImage layerBitmap = source.layer(2).bitmap();

    const QByteArray bytes = encodeProject(source, {0, 1, 2});

    // Writing left the live layers as they were: no frame object, no record.
    EXPECT_EQ(source.layer(2).objects().count(), 2);
    EXPECT_EQ(source.layer(2).bitmap(), layerBitmap);
    EXPECT_EQ(source.layer(0).objects().count(), 0);

    const ProjectReadResult read = decodeProject(bytes);
    // ASSERT leaves the test here, so the frames indexed further down are not touched after a
    // failed read.
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.contents.frames.size(), 3u);
    // True because frame 0 is among the written indexes; writing only frames 2 and 4 gives false
    // in a later test.
    EXPECT_TRUE(read.contents.hasFrameZeroRecord);
    EXPECT_EQ(read.contents.animation, source.animation());
    EXPECT_EQ(read.contents.canvasWidth, 40);
    EXPECT_EQ(read.contents.canvasHeight, 30);
    // The frame picture comes from the object that carries the record, not
    // from frame 2's own bitmap object, which precedes it.
    EXPECT_EQ(read.contents.frames[2].picture.image().convertToFormat(LayerView::kPixelFormat), source.layer(2).bitmap());

    AnimationDocument copy;
    // With true as the last argument the file's animation values replace those of the target
    // document; the check on copy.animation() below depends on it.
    insertProjectFrames(copy, read.contents, true);
    ASSERT_EQ(copy.frameCount(), 3);
    ASSERT_EQ(copy.layerCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.contents.frames[size_t(i)].index, i);
        EXPECT_EQ(copy.params(i), source.params(i));
        EXPECT_EQ(copy.layer(i).bitmap(), source.layer(i).bitmap());
        // The layer's background has to come from the frame's own GIF_Background, not from the
        // animation-wide background set to 40, 50, 60.
        EXPECT_EQ(copy.layer(i).background(), source.params(i).GIF_Background);
        test::expectSameObjects(copy.layer(i).objects(), source.layer(i).objects());
        // The strip picture is the flattened layer, as it was before saving.
        EXPECT_EQ(copy.picture(i), source.picture(i));
    }
    // Guards the picture comparison in the loop: if the objects had been left out of both strips,
    // those pictures would still match each other.
    EXPECT_NE(copy.picture(1), copy.layer(1).bitmap()); // the objects really were drawn
    EXPECT_EQ(copy.animation(), source.animation());
    // The canvas shows the current frame's layer with its objects.
    EXPECT_EQ(copy.canvas().objects().count(), copy.layer(copy.currentIndex()).objects().count());
}

TEST(ProjectFileRoundTrip, RepeatCountAndAnimationValuesOnlyWhenAsked)
{
    struct Case {
        bool repeatsForever;
        int count;
        bool expectForever;
    };
    // Trace of the cases: {true, 0} stays forever; {false, 0} also reads back as forever, since a
    // finite count of 0 is not kept as such; {false, 12} reads back as finite with 12 repeats.
    for (const Case& c : {Case{true, 0, true}, Case{false, 0, true}, Case{false, 12, false}}) {
        AnimationDocument source;
        test::fillDocument(source, 2, 4, 4);
        source.setRepeatForever(c.repeatsForever);
        source.setRepeatCount(c.count);
        const ProjectReadResult read = decodeProject(encodeProject(source, {0, 1}));
        ASSERT_TRUE(read.error.isEmpty());
        EXPECT_EQ(read.contents.animation.repeatForever, c.expectForever);
        EXPECT_EQ(read.contents.animation.repeatCount, c.expectForever ? 0 : c.count);

        // This document has its own comment, which the source never had, so it shows whether
        // passing false really leaves the target's animation values alone.
        AnimationDocument untouched;
        untouched.setAnimationComment({QStringLiteral("keep me")});
        insertProjectFrames(untouched, read.contents, false);
        EXPECT_EQ(untouched.animation().comment, QStringList{QStringLiteral("keep me")});
    }
}

TEST(ProjectFileRoundTrip, FramesTwoAndFourOfSixReturnToTheirIndexes)
{
    AnimationDocument doc;
    test::fillDocument(doc, 6, 6, 5);
    doc.layer(4).objects().append(test::polyline(0));
    // Brings the strip picture up to date with the new polyline before picture4 is copied from it.
    doc.flattenFrameToStrip(4);
    // Parameters and picture are held by value because frame 4 is deleted below, after which the
    // document has just four frames and no index 4.
    const FrameParams params4 = doc.params(4);
    const QImage picture4 = doc.picture(4);

    const ProjectReadResult read = decodeProject(encodeProject(doc, {2, 4}));
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.contents.frames.size(), 2u);
    EXPECT_EQ(read.contents.frames[0].index, 2);
    EXPECT_EQ(read.contents.frames[1].index, 4);
    EXPECT_FALSE(read.contents.hasFrameZeroRecord);

    doc.deleteFrames({2, 4});
    ASSERT_EQ(test::frameOrder(doc), (QList<int>{0, 1, 3, 5}));
    // Recorded indexes are positions in the finished strip. From 0, 1, 3, 5, putting f2 at 2 gives
    // 0, 1, 2, 3, 5, and then f4 at 4 gives 0, 1, 2, 3, 4, 5.
    insertProjectFrames(doc, read.contents, true);
    EXPECT_EQ(test::frameOrder(doc), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(doc.layerCount(), 6);
    EXPECT_EQ(doc.params(4), params4);
    EXPECT_EQ(doc.picture(4), picture4);
    // Just the polyline: the object that carries the frame record in the file must not turn up
    // among the layer's own objects.
    EXPECT_EQ(doc.layer(4).objects().count(), 1);
}

TEST(ProjectFileRoundTrip, IndexesBeyondTheEndAreClampedToTheEnd)
{
    AnimationDocument doc;
    test::fillDocument(doc, 5, 3, 3);
    const ProjectReadResult read = decodeProject(encodeProject(doc, {3, 4}));
    ASSERT_TRUE(read.error.isEmpty());
    AnimationDocument small;
    test::fillDocument(small, 1, 3, 3);
    // The target holds one frame, so index 3 lies past the end and f3 lands at 1; index 4 is still
    // past the end and f4 lands at 2. The saved order is kept.
    insertProjectFrames(small, read.contents, false);
    EXPECT_EQ(test::frameOrder(small), (QList<int>{0, 3, 4}));
}

TEST(ProjectFileRoundTrip, CommentsAreCutTo255BytesOnWholeCharacters)
{
    struct Case {
        QString comment;
        int expectedBytes;
    };
    // The limit counts UTF-8 bytes, not characters. For U+0416, 127 letters take 254 bytes and a
    // 128th would need 256, so the cut falls at 254 rather than 255.
    const Case cases[] = {
        {QString(300, QLatin1Char('x')), 255},
        {QString(300, QChar(0x0416)), 254}, // two bytes a character: the half character is dropped
        {QStringLiteral("short"), 5},
    };
    for (const Case& c : cases) {
        AnimationDocument doc;
        test::fillDocument(doc, 1, 2, 2);
        FrameParams p = doc.params(0);
        p.GIF_Comments = {c.comment};
        doc.setParams(0, p);
        const QByteArray bytes = encodeProject(doc, {0});
        const ProjectReadResult read = decodeProject(bytes);
        ASSERT_TRUE(read.error.isEmpty());
        const QStringList lines = read.contents.frames[0].params.GIF_Comments;
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].toUtf8().size(), c.expectedBytes);
        // A prefix check also catches a split character, which would decode to a replacement
        // character that the original comment does not contain.
        EXPECT_TRUE(c.comment.startsWith(lines[0]));
    }
}

TEST(ProjectFileRoundTrip, EmptyFileReadsAsNoFrames)
{
    const ProjectReadResult fromBytes = decodeProject(QByteArray());
    EXPECT_TRUE(fromBytes.error.isEmpty());
    EXPECT_TRUE(fromBytes.contents.frames.empty());
    EXPECT_FALSE(fromBytes.contents.hasFrameZeroRecord);

    QTemporaryDir dir;
    const QString path = dir.filePath("empty.tsproj");
    QFile file(path);
    // Opening for writing and closing again leaves an existing file of zero bytes. That reads as a
    // project without frames, whereas a file that does not exist is an error, as the next test
    // checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const ProjectReadResult fromFile = readProjectFile(path);
    EXPECT_TRUE(fromFile.error.isEmpty()) << fromFile.error.toStdString();
    EXPECT_TRUE(fromFile.contents.frames.empty());
}

TEST(ProjectFileRoundTrip, FilesAreReplacedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 3, 4, 4);
    const QString path = dir.filePath("p.tsproj");
    // An empty string means success; on failure the returned text describes the error. Three
    // frames go first so that the later one-frame save is the shorter one.
    ASSERT_EQ(writeProjectFile(doc, {0, 1, 2}, path), QString());
    ASSERT_EQ(readProjectFile(path).contents.frames.size(), 3u);

    // A smaller save replaces the whole file, not just its start.
    ASSERT_EQ(writeProjectFile(doc, {1}, path), QString());
    const ProjectReadResult read = readProjectFile(path);
    EXPECT_TRUE(read.error.isEmpty());
    ASSERT_EQ(read.contents.frames.size(), 1u);
    // The frame keeps its document index 1 although it is the only one in the file.
    EXPECT_EQ(read.contents.frames[0].index, 1);

    // Missing folders are not created: the save fails, and the message has to name the path.
    const QString error = writeProjectFile(doc, {0}, dir.filePath("missing/folder/p.tsproj"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains("missing/folder")) << error.toStdString();

    const ProjectReadResult absent = readProjectFile(dir.filePath("gone.tsproj"));
    EXPECT_FALSE(absent.error.isEmpty());
    EXPECT_TRUE(absent.contents.frames.empty());
}

TEST(ProjectFileRoundTrip, KindsTheEditorDoesNotMakeKeepTheRecordsAfterThemInStep)
{
    // Each kind has its own groups of fields; a reader that takes a byte too
    // many or too few for one of them loses the box that follows it.
    const ObjectKind kinds[] = {ObjectKind::None,   ObjectKind::RoundedBox, ObjectKind::Ellipse,
                                ObjectKind::Arc,    ObjectKind::Ruler,      ObjectKind::Angle,
                                ObjectKind::Memo,   ObjectKind::LineWithLabel, ObjectKind::Extended};
    for (ObjectKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        AnimationDocument doc;
        test::fillDocument(doc, 1, 8, 8);
        // Text and alignment are set for every kind, even those not checked for them below, so the
        // writer meets filled fields whichever kind it handles.
        auto object = test::styledObject(kind, 1);
        object->text = QStringLiteral("words");
        object->alignment = TextAlignment::Right;
        if (kind == ObjectKind::Memo)
            object->picture = test::patternPicture(3, 2, 5);
        // The move leaves object null, so its fields, the Memo picture included, have to be set
        // before this.
        doc.layer(0).objects().append(std::move(object));
        // The box is the marker: it compares equal only if reading the first object stopped at
        // exactly the right byte.
        doc.layer(0).objects().append(test::styledObject(ObjectKind::Box, 2));

        const ProjectReadResult read = decodeProject(encodeProject(doc, {0}));
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        const VectorObjectList& objects = read.contents.frames[0].layer.objects();
        test::expectSameObjects(objects, doc.layer(0).objects());
        const VectorObject& first = objects.at(0);
        if (kind == ObjectKind::Memo || kind == ObjectKind::LineWithLabel || kind == ObjectKind::Extended) {
            EXPECT_EQ(first.text, QStringLiteral("words"));
            EXPECT_EQ(first.alignment, TextAlignment::Right);
        }
        // QImage equality also compares the pixel format, so the picture read back is converted to
        // RGB888 before it is compared.
        if (kind == ObjectKind::Memo)
            EXPECT_EQ(first.picture.convertToFormat(QImage::Format_RGB888), test::patternPicture(3, 2, 5));
    }
}
