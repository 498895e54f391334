// Colours survive a project's round trip: the background and transparent
// colours of every frame and of the animation, and the frame pictures'
// pixels, for the values whose byte order would show a mix-up.
#include "app/DocumentOpening.h"
#include "app/ProjectOpening.h"
#include "document/AnimationDocument.h"
#include "editor/FrameInfoCommands.h"
#include "project/ProjectFile.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Blue, green, red as the document stores them.
const RgbTriple kColours[] = {
    {0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {0x56, 0x34, 0x12}, {1, 0, 0}, {0, 0, 1},
};

// A picture with a pixel of every table colour and an odd width, so rows
// are not 4-byte aligned in 24 bits.
QImage colourStripes()
{
    const int n = int(std::size(kColours));
    // With eight colours the picture is 9 pixels wide. A row holds 27 bytes of pixels and QImage
    // pads it to 28, so code that ignores the padding would shift the later rows. Column 8 wraps
    // round to the first colour.
    QImage picture(n + 1, 3, QImage::Format_RGB888);
    for (int x = 0; x <= n; ++x)
        for (int y = 0; y < 3; ++y)
            picture.setPixelColor(x, y, kColours[x % n].toQColor());
    return picture;
}

} // namespace

TEST(ProjectColourRoundTrip, BackgroundAndTransparentColoursKeepTheirValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colours.tsproj");
    for (const RgbTriple& colour : kColours) {
        SCOPED_TRACE(colour.value());
        AnimationDocument source;
        UndoJournal sourceJournal;
        // The size must equal that of colourStripes(), 9 by 3, because its picture replaces the
        // bitmap of frame 1.
        test::fillDocument(source, 2, int(std::size(kColours)) + 1, 3);
        source.layer(1).setBitmap(colourStripes());
        // The layer's bitmap was just replaced, so the frame is flattened again before
        // source.picture(1) serves as the expected picture.
        source.flattenFrameToStrip(1);
        applyBackground(EditContext{source, sourceJournal}, colour);
        // Copied after applyBackground, so that writing the parameters back keeps the new
        // background. An earlier copy would bring the old one back.
        FrameParams p = source.params(1);
        p.GIF_FlagTranspColor = true;
        p.GIF_TranspColor = colour;
        source.setParams(1, p);
        // An empty string means success. Comparing the text itself, not just whether it is empty,
        // makes a failure print the reason.
        ASSERT_EQ(writeProjectFile(source, {0, 1}, path), QString());

        // Reading into a fresh document means that each value checked below must have come from
        // the file.
        AnimationDocument doc;
        UndoJournal journal;
        ASSERT_EQ(OpenProjectDocument(doc, journal, path, ProjectOpenVariant::Menu), QString());
        EXPECT_EQ(doc.animation().background, colour);
        for (int i = 0; i < 2; ++i) {
            // The background is held in the frame's parameters and in its layer, so both are
            // checked for both frames.
            EXPECT_EQ(doc.params(i).GIF_Background, colour) << i;
            EXPECT_EQ(doc.layer(i).background(), colour) << i;
        }
        EXPECT_EQ(doc.params(1).GIF_TranspColor, colour);
        EXPECT_EQ(doc.picture(1), source.picture(1));
        EXPECT_EQ(doc.params(1), source.params(1));
    }
}

TEST(ProjectColourRoundTrip, AGifOpenedAndSavedAsAProjectReopensAsItWas)
{
    // As opened (the file's own background), then with each table colour.
    std::vector<std::optional<RgbTriple>> backgrounds{std::nullopt};
    for (const RgbTriple& c : kColours)
        backgrounds.push_back(c);
    for (const std::optional<RgbTriple>& background : backgrounds) {
        // The trace shows -1 for the pass that keeps the file's own background.
        SCOPED_TRACE(background ? int(background->value()) : -1);
        QTemporaryDir dir;
        AnimationDocument source;
        UndoJournal journal;
        const QString gif = QStringLiteral(TESSALY_TEST_DATA "/made-by-another-tool.gif");
        ASSERT_EQ(OpenDocumentFile(source, journal, gif, ProjectOpenVariant::Menu), QString());
        ASSERT_GT(source.frameCount(), 0);
        if (background)
            applyBackground(EditContext{source, journal}, *background);
        const QString path = dir.filePath("p1.tsproj");
        QList<int> all;
        // Frames are listed in document order, so index i means the same frame in both documents
        // below.
        for (int i = 0; i < source.frameCount(); ++i)
            all.append(i);
        ASSERT_EQ(writeProjectFile(source, all, path, path), QString());

        AnimationDocument doc;
        ASSERT_EQ(OpenProjectDocument(doc, journal, path, ProjectOpenVariant::Menu), QString());
        ASSERT_EQ(doc.frameCount(), source.frameCount());
        EXPECT_EQ(doc.animation().background, source.animation().background);
        for (int i = 0; i < doc.frameCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(doc.params(i).GIF_Background, source.animation().background);
            FrameParams expected = source.params(i);
            // A reopened frame carries the animation's background, whatever its own was in the
            // GIF. Only that field is replaced in the expected copy, so all the others are still
            // compared with the source.
            expected.GIF_Background = source.animation().background;
            EXPECT_EQ(doc.params(i), expected);
            EXPECT_EQ(doc.picture(i), source.picture(i));
        }
    }
}

TEST(ProjectColourRoundTrip, ErasedPixelsStaySeeThrough)
{
    AnimationDocument source;
    test::fillDocument(source, 2, 9, 5);
    // Only frame 1 gets an alpha plane; frame 0 stays opaque for the comparison below.
    QImage& alpha = source.layer(1).alphaForWriting();
    for (int x = 0; x < 9; ++x)
        alpha.scanLine(2)[x] = 0;
    // Row 2 is erased completely, while this pixel in the last row is partly transparent. A value
    // of 100 would be lost if alpha were stored as just on or off.
    alpha.scanLine(4)[4] = 100;
    source.flattenFrameToStrip(1);

    // Encodes and decodes in memory, without a file in between.
    const ProjectReadResult read = decodeProject(encodeProject(source, {0, 1}));
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    AnimationDocument copy;
    insertProjectFrames(copy, read.contents, true);
    ASSERT_EQ(copy.frameCount(), 2);
    EXPECT_FALSE(copy.layer(0).hasAlpha()) << "an opaque frame gets no alpha plane";
    ASSERT_TRUE(copy.layer(1).hasAlpha());
    EXPECT_EQ(copy.layer(1).alpha(), source.layer(1).alpha());
    // An erased pixel keeps its colour in the bitmap, so alpha and colour have to be stored
    // separately. Multiplying them together would turn the erased row black.
    EXPECT_EQ(copy.layer(1).bitmap(), source.layer(1).bitmap()) << "the colour under the erased pixels is kept";
    EXPECT_EQ(copy.picture(1), source.picture(1));
    EXPECT_EQ(copy.picture(1).format(), QImage::Format_ARGB32);
}
