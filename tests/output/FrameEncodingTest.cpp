// Saving frames from the indexes they were read with, and on two threads:
// untouched frames take the file's indexes, edited ones are saved as edited,
// and the bytes do not depend on the number of threads.
#include "document/AnimationDocument.h"
#include "document/PictureCache.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/FrameEncoding.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace tessaly;
using namespace tessaly::gif;

namespace {

// Checks that saving an opened animation gives the same pictures whichever way its frames are
// encoded. Bytes go into a document through openGif, come out through plainSave, and are read and
// composited again by shownFrames, so two saves are compared by what they show and not by their
// encoding. framesAsRead tells which path each frame took. forgetReadSources removes the shortcut
// from a document for good, so a test must take its save from the read indexes before calling it.
std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Expects an empty document, since the last check compares the count of the whole document with
// the frames of this one file. A failed ASSERT leaves only this helper; the calling test runs on.
void openGif(AnimationDocument& doc, const std::vector<uint8_t>& bytes)
{
    GifReadResult read = GifReader().loadFromBuffer(bytes);
    ASSERT_TRUE(read.ok()) << read.error.message;
    AppendGifAsFrames(doc, read.model, AppendGifOptions{});
    ASSERT_EQ(doc.frameCount(), int(read.model.frames.size()));
}

// Every frame as shown, clear pixels as 0.
std::vector<std::vector<uint8_t>> shownFrames(const std::vector<uint8_t>& bytes)
{
    GifReadResult read = GifReader().loadFromBuffer(bytes);
    EXPECT_TRUE(read.ok()) << read.error.message;
    std::vector<std::vector<uint8_t>> frames;
    GifCompositor c(read.model);
    while (c.renderNext()) {
        // Works on a copy, so that zeroing pixels below cannot change the canvas that later frames
        // are drawn over.
        std::vector<uint8_t> picture = c.canvas().pixels;
        // Colour bytes under zero alpha are never seen and may differ between two saves. Zeroing
        // them lets a plain == compare only what shows.
        for (size_t p = 0; p < picture.size(); p += 4)
            if (picture[p + 3] == 0)
                std::fill_n(&picture[p], 4, uint8_t(0));
        frames.push_back(std::move(picture));
    }
    return frames;
}

// An encoding error is recorded without ending the test, and whatever has been written to the
// buffer is returned.
std::vector<uint8_t> plainSave(const AnimationDocument& doc, int threads = 1)
{
    std::vector<uint8_t> out;
    const GifError error = encodePlainSave(doc, out, threads);
    EXPECT_FALSE(error) << error.message;
    return out;
}

// Which frames encode from their read indexes.
std::vector<bool> framesAsRead(const AnimationDocument& doc)
{
    std::vector<bool> asRead;
    // The frame number is ignored, so the result relies on the frames arriving in document order.
    // Returning true asks for the next frame.
    forEachEncodedFrame(doc, 1, [&](int, EncodedFrame& f) {
        asRead.push_back(f.asRead);
        return true;
    });
    return asRead;
}

// Pictures and parameters stay as they are; with a null source a frame has to be converted from
// its picture at the next save.
void forgetReadSources(AnimationDocument& doc)
{
    for (int i = 0; i < doc.frameCount(); ++i)
        doc.setReadSource(i, nullptr);
}

std::filesystem::path fixture(const char* name)
{
    return std::filesystem::path(TESSALY_TEST_DATA) / "resave" / name;
}

} // namespace

// The read indexes give the same animation as converting and reducing the
// pictures, over partial frames, every disposal, transparency, 1-bit and
// interlaced files.
TEST(FrameEncoding, UntouchedFramesTakeTheirReadIndexesAndRenderAsConverted)
{
    int filesAsRead = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixture(""))) {
        if (entry.path().extension() != ".gif")
            continue;
        const std::string name = entry.path().filename().string();
        AnimationDocument doc;
        openGif(doc, readFile(entry.path()));
        const std::vector<bool> asRead = framesAsRead(doc);
        // Checked both ways: an untouched frame with a source must use it, and a frame without one
        // must not claim to.
        for (int i = 0; i < doc.frameCount(); ++i)
            EXPECT_EQ(asRead[size_t(i)], doc.readSource(i) != nullptr) << name << " frame " << i;
        if (std::count(asRead.begin(), asRead.end(), true) > 0)
            ++filesAsRead;

        // This save has to come before the sources are dropped, or both sides of the comparison
        // would be conversions.
        const auto viaIndexes = shownFrames(plainSave(doc));
        forgetReadSources(doc);
        EXPECT_TRUE(viaIndexes == shownFrames(plainSave(doc))) << name;
    }
    // Without this floor the test would pass when no file took the shortcut, because it would
    // compare one conversion with another.
    EXPECT_GE(filesAsRead, 8) << "the fixtures are missing, or few frames keep their indexes";
}

// Any edit drops the shortcut: a changed picture, transparency turned off, or
// another transparent colour is saved as the conversion path saves it.
TEST(FrameEncoding, EditedFramesAreSavedAsEdited)
{
    const std::vector<uint8_t> input = readFile(fixture("magick-transparent-sprites.gif"));
    // A transparency value changed on its own changes no pixel (see-through
    // pixels are the picture's alpha), but the frame is no longer as read.
    struct Case {
        const char* what;
        std::function<void(AnimationDocument&, int)> edit;
        bool changesLook = true;
    };
    const Case cases[] = {
        {"picture",
         [](AnimationDocument& doc, int i) {
             QImage edited = doc.picture(i);
             edited.setPixelColor(0, 0, QColor(1, 2, 3));
             doc.setStripPicture(i, edited);
         }},
        {"transparency off",
         [](AnimationDocument& doc, int i) {
             FrameParams p = doc.params(i);
             p.GIF_FlagTranspColor = false;
             doc.setParams(i, p);
         },
         false},
        {"transparent colour",
         [](AnimationDocument& doc, int i) {
             FrameParams p = doc.params(i);
             p.GIF_TranspColor.red = uint8_t(p.GIF_TranspColor.red ^ 0x80);
             doc.setParams(i, p);
         },
         false},
    };
    for (const Case& c : cases) {
        AnimationDocument doc;
        openGif(doc, input);
        ASSERT_GE(doc.frameCount(), 2);
        const int edited = 1;
        ASSERT_TRUE(doc.readSource(edited) && doc.params(edited).GIF_FlagTranspColor) << c.what;
        c.edit(doc, edited);
        const std::vector<bool> asRead = framesAsRead(doc);
        EXPECT_FALSE(asRead[size_t(edited)]) << c.what;
        EXPECT_TRUE(asRead[0]) << c.what;

        const std::vector<uint8_t> saved = plainSave(doc);
        forgetReadSources(doc);
        EXPECT_TRUE(shownFrames(saved) == shownFrames(plainSave(doc))) << c.what;
        EXPECT_EQ(shownFrames(saved) == shownFrames(input), !c.changesLook) << c.what;
    }

    // The edited pixel itself, as written.
    AnimationDocument doc;
    openGif(doc, input);
    QImage picture = doc.picture(1);
    picture.setPixelColor(0, 0, QColor(1, 2, 3));
    doc.setStripPicture(1, picture);
    const auto frames = shownFrames(plainSave(doc));
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(std::vector<uint8_t>(frames[1].begin(), frames[1].begin() + 4), (std::vector<uint8_t>{1, 2, 3, 255}));
}

namespace {

// Frames with far more than 256 colours, some with erased pixels, big
// enough for the second thread to join.
void fillBusyDocument(AnimationDocument& doc, int frames)
{
    for (int f = 0; f < frames; ++f) {
        // With 24 frames, numbers 3, 8, 13, 18 and 23 carry alpha, while 1, 5, 9, 13, 17 and 21
        // have a transparent colour. Frame 13 has both.
        QImage picture(320, 240, f % 5 == 3 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = (picture.hasAlphaChannel() && x < 40 && y < 30) ? 0 : 255;
                // The masks wrap each channel into 0 to 255. At x 100, y 50 in frame 2, red is 762
                // & 255 = 250, green is 350 & 255 = 94 and blue is 84.
                picture.setPixelColor(x, y, QColor((x * 7 + f * 31) & 255, (y * 5 + x) & 255, (x ^ y ^ f) & 255, alpha));
            }
        FrameParams p;
        p.Width = p.GIF_WinWidth = picture.width();
        p.Height = p.GIF_WinHeight = picture.height();
        p.GIF_DelayTime = 4;
        p.GIF_FlagTranspColor = f % 4 == 1;
        p.GIF_TranspColor = RgbTriple{10, 20, 30};
        doc.appendFrame(picture, p);
        if (picture.hasAlphaChannel())
            doc.setStripPicture(doc.frameCount() - 1, picture);
    }
}

} // namespace

TEST(FrameEncoding, TwoThreadsWriteTheSameBytesAsOne)
{
    AnimationDocument made;
    fillBusyDocument(made, 24);
    const std::vector<uint8_t> single = plainSave(made, 1);
    EXPECT_TRUE(single == plainSave(made, 2));

    // Opened again: most frames from their read indexes, two edited.
    AnimationDocument opened;
    openGif(opened, single);
    // Editing two separated frames puts converted frames between frames saved from their indexes,
    // so both threads may meet a mix of the two paths.
    for (int i : {5, 17}) {
        QImage edited = opened.picture(i);
        edited.setPixelColor(9, 9, QColor(200, 100, 50));
        opened.setStripPicture(i, edited);
    }
    const std::vector<bool> asRead = framesAsRead(opened);
    // At least 13 of the 24 frames must still use their indexes, or the comparison below would
    // hardly exercise that path.
    EXPECT_GT(std::count(asRead.begin(), asRead.end(), true), 12);
    EXPECT_TRUE(plainSave(opened, 1) == plainSave(opened, 2));
}

TEST(FrameEncoding, StoppingAfterAFrameKeepsTheFramesSoFar)
{
    AnimationDocument doc;
    fillBusyDocument(doc, 16);
    for (int threads : {1, 2}) {
        GifWriter writer;
        int calls = 0;
        // The callback agrees three times and refuses on the fourth. The writer must then hold
        // exactly four frames, so the callback is asked after a frame is added, and nothing a
        // second thread encoded ahead may slip in.
        EXPECT_FALSE(fillGifWriter(doc, writer, threads, [&] { return ++calls < 4; })) << threads;
        EXPECT_EQ(calls, 4) << threads;
        EXPECT_EQ(writer.frameCount(), 4u) << threads;
    }
}

// A frame that a redraw could only give 257 entries (256 new colours around
// one pixel that stays) makes the plain save rebuild the frames the redraw
// had already freed; the file still shows every frame.
TEST(FrameEncoding, APlainSaveWhoseRedrawFailsStillWritesEveryFrame)
{
    const int w = 17, h = 16;
    QImage first(w, h, QImage::Format_RGB888), second(w, h, QImage::Format_RGB888);
    // 256 colours each; the second frame's first pixel is the first's, and
    // its colour is drawn elsewhere too.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            first.setPixel(x, y, qRgb(i % 255 + 1, 0, 0));
            second.setPixel(x, y, qRgb(0, i % 256, 255 - i % 256));
        }
    first.setPixel(0, 0, second.pixel(0, 0));
    AnimationDocument doc;
    FrameParams params;
    params.GIF_Action = 1;
    doc.appendFrame(first, params);
    doc.appendFrame(second, params);

    PlainSaveChoices choices;
    choices.threads = 1;
    choices.freeModelAbove = 0; // frees even this small model as it redraws
    std::vector<uint8_t> saved;
    const GifError error = encodePlainSave(doc, saved, choices);
    ASSERT_FALSE(error) << error.message;
    const std::vector<std::vector<uint8_t>> shown = shownFrames(saved);
    ASSERT_EQ(shown.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const QImage expected = doc.picture(i);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &shown[size_t(i)][(size_t(y) * w + x) * 4];
                ASSERT_EQ(qRgb(p[0], p[1], p[2]), expected.pixel(x, y)) << "frame " << i << " at " << x << "," << y;
            }
    }
}

// The writer holds every encoded frame until the file is made: frames read
// from a frame-optimised file reach it as their drawn boxes, not the canvas,
// still with their read indexes, and a frame's picture is never decoded for
// it (the cache stays as it was).
TEST(FrameEncoding, UntouchedPartialFramesReachTheWriterAsTheirBoxes)
{
    AnimationDocument doc;
    openGif(doc, readFile(std::filesystem::path(TESSALY_TEST_DATA) / "optimised" / "gifsicle-O2.gif"));
    const QSize canvas = doc.pictureSize(0);
    PictureCache::clear();
    size_t encodedPixels = 0;
    int boxes = 0;
    forEachEncodedFrame(doc, 1, [&](int, EncodedFrame& f) {
        EXPECT_TRUE(f.asRead);
        encodedPixels += size_t(f.encoded.image.width) * size_t(f.encoded.image.height);
        boxes += f.encoded.image.width < canvas.width() || f.encoded.image.height < canvas.height();
        return true;
    });
    EXPECT_EQ(PictureCache::heldBytes(), 0u) << "no frame was decoded";
    EXPECT_GE(boxes, doc.frameCount() - 1);
    EXPECT_LT(encodedPixels, size_t(doc.frameCount()) * size_t(canvas.width()) * size_t(canvas.height()) / 2);
}
