// The animation's background colour reaches the file's header through every
// save (plain save, Save As as built and after its options) and comes back
// when the file is opened again.
#include "document/AnimationDocument.h"
#include "editor/DocumentCommands.h"
#include "editor/FrameInfoCommands.h"
#include "import/OpenAnimation.h"
#include "output/DocumentGifExport.h"
#include "output/SaveAsPreview.h"
#include "output/gif/GifReader.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The model is a member of the local result, so without the move the return would copy it with all
// its frames.
gif::GifModel readBytes(const std::vector<uint8_t>& bytes)
{
    gif::GifReadResult read = gif::GifReader().loadFromBuffer(bytes);
    EXPECT_TRUE(read.ok()) << read.error.message;
    return std::move(read.model);
}

// Looks the header's background index up in the global table. An index outside the table gives
// nullopt, and so does a file with no global table, where even index 0 is not below size 0. A
// comparison with a colour then fails cleanly instead of reading past the end.
std::optional<RgbTriple> headerBackground(const gif::GifModel& model)
{
    if (model.backgroundIndex >= model.globalColorTable.size())
        return std::nullopt;
    const gif::Rgb c = model.globalColorTable[model.backgroundIndex];
    return RgbTriple::fromQColor(QColor(c.r, c.g, c.b));
}

// The background a document gets from opening `bytes` as a file.
RgbTriple reopenedBackground(const std::vector<uint8_t>& bytes)
{
    // Opening takes a path, so the bytes go through a real file in a folder that is removed when
    // this function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.gif"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // Closing writes out what QFile still buffers; without it the open below could find a short
    // file.
    file.close();
    AnimationDocument reopened;
    const OpenResult result = openAnimationFile(reopened, path);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    // The colour is held both by the frame and by the animation, and opening must set the two
    // alike.
    EXPECT_EQ(reopened.params(0).GIF_Background, reopened.animation().background);
    return reopened.animation().background;
}

std::vector<uint8_t> plainSave(const AnimationDocument& doc)
{
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(encodePlainSave(doc, bytes));
    return bytes;
}

// Without options it stops after build, so result() is the GIF as built. With options it returns
// the file after one apply. The preview is new on each call, so no run sees the options of
// another.
std::vector<uint8_t> saveAs(const AnimationDocument& doc, std::optional<SaveAsOptions> options)
{
    SaveAsPreview preview;
    EXPECT_TRUE(preview.build(doc)) << preview.error().toStdString();
    if (options)
        EXPECT_TRUE(preview.apply(*options)) << preview.error().toStdString();
    return preview.result();
}

// The name is only for failure messages, telling which way of saving lost the colour.
struct Pipeline {
    const char* name;
    std::function<std::vector<uint8_t>(const AnimationDocument&)> save;
};

// Each way of saving that must carry the background. The order matters: the table test below picks
// entries 0 and 1, the two that apply no options. The lambdas hold their options by value, because
// the list outlives the locals here.
std::vector<Pipeline> pipelines()
{
    SaveAsOptions packed;
    packed.sortAndPackColourMaps = true;
    packed.crop = true;
    SaveAsOptions global;
    global.createGlobalColourMap = true;
    SaveAsOptions fewer;
    // Colour reduction is the hard case: a background that no frame shows must survive even when
    // the pictures are cut to 32 colours.
    fewer.colourEntry = int(ColourCountEntry::C32);
    fewer.ditherEntry = 1;
    return {
        {"plain save", plainSave},
        {"Save As as built", [](const AnimationDocument& d) { return saveAs(d, std::nullopt); }},
        {"Save As, sorted and cropped", [packed](const AnimationDocument& d) { return saveAs(d, packed); }},
        {"Save As, one global map", [global](const AnimationDocument& d) { return saveAs(d, global); }},
        {"Save As, 32 colours", [fewer](const AnimationDocument& d) { return saveAs(d, fewer); }},
    };
}

} // namespace

TEST(SavedBackground, AColourNoFrameShowsIsWrittenAndReadBack)
{
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 3, 12, 8); // three solid colours, none of them red
    // As no picture holds red, it can reach the header's table only if the save puts it there for
    // the background.
    const RgbTriple red = RgbTriple::fromQColor(Qt::red);
    applyBackground({doc, journal}, red);
    for (const Pipeline& pipeline : pipelines()) {
        const std::vector<uint8_t> bytes = pipeline.save(doc);
        EXPECT_EQ(headerBackground(readBytes(bytes)), red) << pipeline.name;
        // The first check reads the header directly, this one goes through opening, so a failure
        // shows whether writing or reading lost the colour.
        EXPECT_EQ(reopenedBackground(bytes), red) << pipeline.name;
    }
}

TEST(SavedBackground, ADrawnOnNewDocumentComesBackInItsOwnColour)
{
    // White and a less common blue, so a fixed default colour in the save or in the reader could
    // not pass both rounds.
    for (const RgbTriple colour : {RgbTriple::fromQColor(Qt::white), RgbTriple::fromQColor(QColor(30, 140, 200))}) {
        AnimationDocument doc;
        UndoJournal journal;
        ASSERT_TRUE(newDocument({doc, journal}, QSize(20, 10), colour).isEmpty());
        // Drawn on mostly in black: the background is still the new one's colour.
        QImage drawn = doc.picture(0);
        // One pixel of the new colour stays among 199 black ones. A save that took the commonest
        // colour as background would write black and fail.
        drawn.fill(Qt::black);
        drawn.setPixelColor(0, 0, colour.toQColor());
        doc.setStripPicture(0, drawn);
        for (const Pipeline& pipeline : pipelines()) {
            const std::vector<uint8_t> bytes = pipeline.save(doc);
            EXPECT_EQ(headerBackground(readBytes(bytes)), colour) << pipeline.name;
            EXPECT_EQ(reopenedBackground(bytes), colour) << pipeline.name;
        }
    }
}

// The entry is added only when the table lacks the colour; a full table
// the first frame alone uses moves into that frame, keeping every pixel.
TEST(SavedBackground, TheTableGrowsOnlyForAColourItLacks)
{
    AnimationDocument doc;
    UndoJournal journal;
    test::fillDocument(doc, 1, 12, 8);
    // The background is taken from the frame's only colour, so the table already holds it and must
    // not grow.
    const RgbTriple own = RgbTriple::fromQColor(doc.picture(0).pixelColor(0, 0));
    applyBackground({doc, journal}, own);
    const gif::GifModel same = readBytes(plainSave(doc));
    EXPECT_EQ(headerBackground(same), own);
    // A GIF colour table has a power of two entries and at least 2, so one colour takes two
    // places. A needless extra entry would not show for a second colour, but a third would make
    // the size 4.
    EXPECT_EQ(same.globalColorTable.size(), 2u) << "one colour, padded to the smallest table";

    // The red part counts from 0 to 255, so all 256 pixels differ and fill a table completely.
    // Pixel 255 is (255, 0, 249), the nearest in red and still not pure red.
    QImage full(16, 16, QImage::Format_RGB888);
    for (int i = 0; i < 256; ++i)
        full.setPixelColor(i % 16, i / 16, QColor(i, 255 - i, (i * 7) % 256));
    FrameParams p;
    p.Width = p.GIF_WinWidth = 16;
    p.Height = p.GIF_WinHeight = 16;
    p.GIF_DelayTime = 10;
    AnimationDocument many;
    many.appendFrame(full, p);
    many.setCurrentIndex(0);
    many.loadFrameLayer(0);
    const RgbTriple red = RgbTriple::fromQColor(Qt::red); // not among the 256
    applyBackground({many, journal}, red);
    // Just the two saves without options, since the others may reorder or reduce the table.
    for (const Pipeline& pipeline : {pipelines()[0], pipelines()[1]}) {
        const gif::GifModel written = readBytes(pipeline.save(many));
        EXPECT_EQ(headerBackground(written), red) << pipeline.name;
        ASSERT_EQ(written.frames.size(), 1u);
        const gif::GifFrame& frame = written.frames[0];
        // Asks for the table this frame uses, local or global, so the pixel check holds wherever
        // the 256 colours ended up.
        const gif::ColorTable& table = written.colorTableFor(frame);
        ASSERT_EQ(frame.indices.size(), 256u);
        // Each index is resolved to its colour, because the index values themselves may change
        // when the table moves. Index 17 stands for the pixel at (1, 1).
        for (int i = 0; i < 256; ++i) {
            const gif::Rgb c = table[frame.indices[size_t(i)]];
            ASSERT_EQ(QColor(c.r, c.g, c.b), full.pixelColor(i % 16, i / 16)) << pipeline.name << " pixel " << i;
        }
    }
}
