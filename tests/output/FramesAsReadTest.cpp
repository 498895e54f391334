// An unedited GIF saved again: when the document's frames are all still as
// read, in their places, plain save may write the file's own frames, so a
// re-save never grows the file; any edit that changes what is shown (a
// picture, the order, the disposal) ends that, a new delay does not.
#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::gif;

namespace {

// Three frames: a whole screen, then two partial transparent ones, each with
// a graphic control; written by our own writer, so that writing the frames
// as read gives the same bytes.
std::vector<uint8_t> sampleGif(bool interlaced)
{
    GifModel m;
    m.screenWidth = 24;
    m.screenHeight = 16;
    m.globalColorTable = {{0, 0, 0}, {250, 10, 10}, {10, 250, 10}, {10, 10, 250}};
    m.loop = GifLoop{0, std::nullopt};
    for (int k = 0; k < 3; ++k) {
        GifFrame f;
        f.left = uint16_t(k * 3);
        f.top = uint16_t(k * 2);
        f.width = uint16_t(k == 0 ? 24 : 10);
        f.height = uint16_t(k == 0 ? 16 : 8);
        f.interlaced = interlaced;
        GifGraphicControl c;
        c.disposal = gif::DisposalLeave;
        c.delay = uint16_t(10 + k);
        c.transparent = k > 0;
        f.control = c;
        for (int i = 0; i < f.width * f.height; ++i)
            f.indices.push_back(uint8_t(k == 0 ? 1 + i % 3 : (i % 4 == 0 ? 0 : 1 + (i / 7 + k) % 3)));
        m.frames.push_back(std::move(f));
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(writeGifModel(m, bytes));
    return bytes;
}

QString putFile(const QTemporaryDir& dir, const std::vector<uint8_t>& bytes)
{
    const QString path = dir.filePath(QStringLiteral("in.gif"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

void open(AnimationDocument& doc, const QString& path)
{
    const OpenResult result = appendGifFile(doc, path, OpenOptions{}, true);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    ASSERT_EQ(doc.frameCount(), 3);
}

std::vector<RgbaImage> shown(const std::vector<uint8_t>& bytes)
{
    GifReadResult read = GifReader().loadFromBuffer(bytes);
    EXPECT_TRUE(read.ok()) << read.error.message;
    return compositeAll(read.model);
}

} // namespace

TEST(FramesAsRead, AnUneditedFileIsWrittenAgainAsItWasAndANewDelayKeepsTheFrames)
{
    QTemporaryDir dir;
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "progressive");
        const std::vector<uint8_t> input = sampleGif(interlaced);
        AnimationDocument doc;
        open(doc, putFile(dir, input));
        std::vector<uint8_t> again;
        ASSERT_TRUE(writeFramesAsRead(doc, again));
        EXPECT_EQ(again, input);
        std::vector<uint8_t> saved;
        ASSERT_FALSE(encodePlainSave(doc, saved));
        EXPECT_LE(saved.size(), input.size()) << "plain save never grows an unedited file";

        // A delay is not part of what is drawn.
        FrameParams p = doc.params(1);
        p.GIF_DelayTime = 77;
        doc.setParams(1, p);
        ASSERT_TRUE(writeFramesAsRead(doc, again));
        GifReadResult read = GifReader().loadFromBuffer(again);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.model.frames[1].control->delay, 77);
        EXPECT_EQ(read.model.frames[1].width, 10) << "still the file's own sub-image";
        EXPECT_EQ(compositeAll(read.model).size(), shown(input).size());

        // Interlacing switched: the same pictures, rows in the other order.
        p.GIF_Interlaced = !interlaced;
        doc.setParams(1, p);
        ASSERT_TRUE(writeFramesAsRead(doc, again));
        read = GifReader().loadFromBuffer(again);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.model.frames[1].interlaced, !interlaced);
        const auto before = shown(input), after = compositeAll(read.model);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(after[i].pixels == before[i].pixels) << "frame " << i;
    }
}

TEST(FramesAsRead, EditsOfWhatIsShownEndIt)
{
    QTemporaryDir dir;
    const QString path = putFile(dir, sampleGif(false));
    struct Edit {
        const char* name;
        std::function<void(AnimationDocument&)> apply;
    };
    const std::vector<Edit> edits = {
        {"picture", [](AnimationDocument& d) {
             QImage picture = d.picture(2).copy();
             picture.setPixelColor(0, 0, Qt::white);
             d.setStripPicture(2, picture);
         }},
        {"order", [](AnimationDocument& d) { d.moveFrame(2, 1); }},
        {"disposal", [](AnimationDocument& d) {
             FrameParams p = d.params(1);
             p.GIF_Action = tessaly::DisposalBackground;
             d.setParams(1, p);
         }},
        {"transparency", [](AnimationDocument& d) {
             FrameParams p = d.params(2);
             p.GIF_FlagTranspColor = !p.GIF_FlagTranspColor;
             d.setParams(2, p);
         }},
        {"a frame fewer", [](AnimationDocument& d) { d.deleteFrames({2}); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        AnimationDocument doc;
        open(doc, path);
        edit.apply(doc);
        std::vector<uint8_t> out = {1, 2, 3};
        EXPECT_FALSE(writeFramesAsRead(doc, out));
        EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3})) << "nothing written";
    }
}
