// Open + plain save of GIFs written by other tools (tests/data/resave, made by
// make-fixtures.sh there): small partial frames with every disposal,
// transparency, 1-bit and interlaced frames. The saved file shows the same
// pictures for the same times and is at most 5 % larger than its input.
#include "document/AnimationDocument.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace tessaly;
using namespace tessaly::gif;

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a viewer shows over time: pictures (clear pixels as 0) and how long
// each stays, a picture repeating the one before only adding its time.
struct Timeline {
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint32_t> delays;
    bool operator==(const Timeline&) const = default;
};

Timeline timeline(const GifModel& m)
{
    Timeline t;
    GifCompositor c(m);
    for (size_t i = 0; c.renderNext(); ++i) {
        std::vector<uint8_t> picture = c.canvas().pixels;
        for (size_t p = 0; p < picture.size(); p += 4)
            if (picture[p + 3] == 0)
                std::fill_n(&picture[p], 4, uint8_t(0));
        const uint32_t delay = m.frames[i].control ? m.frames[i].control->delay : 0;
        if (!t.pictures.empty() && t.pictures.back() == picture) {
            t.delays.back() += delay;
        } else {
            t.pictures.push_back(std::move(picture));
            t.delays.push_back(delay);
        }
    }
    return t;
}

} // namespace

TEST(Resave, OpenAndPlainSaveNeitherGrowsNorChangesTheAnimation)
{
    const std::filesystem::path folder = std::filesystem::path(TESSALY_TEST_DATA) / "resave";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".gif")
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const std::vector<uint8_t> input = readFile(entry.path());
        GifReadResult read = GifReader().loadFromBuffer(input);
        ASSERT_TRUE(read.ok()) << name << ": " << read.error.message;

        AnimationDocument doc;
        AppendGifOptions options;
        options.fileName = QString::fromStdString(name);
        AppendGifAsFrames(doc, read.model, options);
        ASSERT_EQ(doc.frameCount(), int(read.model.frames.size())) << name;
        std::vector<uint8_t> saved;
        const GifError error = encodePlainSave(doc, saved);
        ASSERT_FALSE(error) << name << ": " << error.message;

        GifReadResult again = GifReader().loadFromBuffer(saved);
        ASSERT_TRUE(again.ok()) << name << ": " << again.error.message;
        EXPECT_TRUE(timeline(again.model) == timeline(read.model)) << name << ": the animation changed";
        if (input.size() > 1024) {
            EXPECT_LE(double(saved.size()), 1.05 * double(input.size()))
                << name << ": " << input.size() << " bytes became " << saved.size();
        }
    }
    EXPECT_GE(files, 10) << "the fixtures are missing";
}
