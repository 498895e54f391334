// Open + plain save of GIFs written by other tools (tests/data/resave, made by
// make-fixtures.sh there): small partial frames with every disposal,
// transparency, 1-bit and interlaced frames. The saved file shows the same
// pictures for the same times and is at most 5 % larger than its input.
// Save As with every lossless option, from the editor and from a parsed
// file, shows the same too, also when the frames' colours together exceed
// what one colour map holds.
#include "document/AnimationDocument.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/SaveAsPreview.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifOptimizer.h"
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

std::vector<std::pair<std::string, std::vector<uint8_t>>> resaveFixtures()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    const std::filesystem::path folder = std::filesystem::path(TESSALY_TEST_DATA) / "resave";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".gif")
            out.emplace_back(entry.path().filename().string(), readFile(entry.path()));
    return out;
}

// Four frames of 64x16 with a local map each: red shades, blue shades, the
// red picture again with a block changed, and a transparent frame that
// lets most of the blue through; 2 x 192 colours in all.
std::vector<uint8_t> manyColourGif()
{
    GifModel m;
    m.screenWidth = 64;
    m.screenHeight = 16;
    m.loop = GifLoop{};
    auto shades = [](bool red) {
        ColorTable table;
        for (int k = 0; k < 192; ++k)
            table.push_back(red ? Rgb{uint8_t(64 + k), 0, uint8_t(k / 8)} : Rgb{0, uint8_t(k / 8), uint8_t(64 + k)});
        return table;
    };
    auto gradient = [&](bool red) {
        GifFrame f;
        f.width = 64;
        f.height = 16;
        f.localColorTable = shades(red);
        f.control = GifGraphicControl{};
        f.control->disposal = gif::DisposalLeave;
        f.control->delay = 10;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x)
                f.indices.push_back(uint8_t((x * 3 + y / 6) % 192));
        return f;
    };
    m.frames = {gradient(true), gradient(false), gradient(true), gradient(false)};
    for (int y = 4; y < 9; ++y)
        for (int x = 20; x < 30; ++x)
            m.frames[2].indices[size_t(y * 64 + x)] = uint8_t(191 - x);
    GifFrame& last = m.frames[3];
    last.control->transparent = true;
    last.control->transparentIndex = 191;
    for (size_t p = 0; p < last.indices.size(); ++p)
        if (p % 5 != 0)
            last.indices[p] = 191;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(writeGifModel(m, bytes));
    return bytes;
}

} // namespace

TEST(Resave, SaveAsWithEveryLosslessOptionShowsTheSameAnimation)
{
    auto inputs = resaveFixtures();
    EXPECT_GE(inputs.size(), 10u) << "the fixtures are missing";
    inputs.emplace_back("many colours", manyColourGif());
    for (const auto& [name, input] : inputs) {
        GifReadResult read = GifReader().loadFromBuffer(input);
        ASSERT_TRUE(read.ok()) << name << ": " << read.error.message;
        const Timeline expected = timeline(read.model);

        // As tessaly-cli optimize does it: on the parsed file.
        GifOptimizer optimizer;
        optimizer.set_model(read.model);
        ASSERT_FALSE(optimizer.optimize(OptimizeCrop | OptimizeMerge | OptimizeCleanUp | OptimizeColorMap,
                                        ColourReduction::None, DitherMode::Nearest, 8));
        ASSERT_FALSE(optimizer.optimize_global_color_map());
        std::vector<uint8_t> bytes;
        ASSERT_FALSE(optimizer.save_to_buffer(bytes)) << name;
        GifReadResult again = GifReader().loadFromBuffer(bytes);
        ASSERT_TRUE(again.ok()) << name << ": " << again.error.message;
        EXPECT_TRUE(timeline(again.model) == expected) << name << ": optimize changed the animation";

        // As the editor's Save As does it: on the opened document.
        AnimationDocument doc;
        AppendGifOptions options;
        options.fileName = QString::fromStdString(name);
        AppendGifAsFrames(doc, read.model, options);
        SaveAsPreview preview;
        ASSERT_TRUE(preview.build(doc)) << name << ": " << preview.error().toStdString();
        SaveAsOptions all;
        all.crop = all.merge = all.sortAndPackColourMaps = all.removePassiveElements = all.createGlobalColourMap = true;
        ASSERT_TRUE(preview.apply(all)) << name << ": " << preview.error().toStdString();
        again = GifReader().loadFromBuffer(preview.result());
        ASSERT_TRUE(again.ok()) << name << ": " << again.error.message;
        EXPECT_TRUE(timeline(again.model) == expected) << name << ": Save As changed the animation";
    }
}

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
