// Edits of frame-optimised GIFs (partial frames with a transparent colour, as
// common writers make them) look as the same edit of the frames as they play:
// every operation on all frames of the opened file and on its composed twin
// (tests/support/ComposedTwin.h), both saved, read back and played, frame by
// frame. Pixel maps come out identical; the filters that mix neighbouring
// pixels within a small error, which a see-through colour bleeding into the
// edges of a partial frame exceeds by far. Clear-screen animations (sprites
// on a see-through screen, restored to the background) go through the
// operations that must leave what nowhere shows out of their result.
#include "document/AnimationDocument.h"
#include "document/SeeThrough.h"
#include "editor/EffectCommands.h"
#include "editor/SizeCommands.h"
#include "editor/effects/Resampler.h"
#include "import/OpenAnimation.h"
#include "support/ComposedTwin.h"
#include "undo/UndoJournal.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <string_view>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Frame 0 covers the screen: every frame of the twin is opaque.
const char* const kOptimised[] = {"optimised/ffmpeg-testsrc.gif", "optimised/gifsicle-O2.gif",
                                  "optimised/magick-optimize.gif", "optimised/magick-optimize-previous.gif"};
// Parts of the screen stay see-through.
const char* const kClearScreen[] = {"resave/gifsicle-transparent-sprites.gif",
                                    "resave/gifsicle-restore-background.gif"};

QString fixturePath(const char* name)
{
    return QStringLiteral(TESSALY_TEST_DATA "/") + QLatin1String(name);
}

struct Operation {
    std::string name;
    std::function<QString(EditContext)> apply;
    double minPsnr; // test::kIdenticalPsnr: every frame the same
};

QSize halfCanvas(const AnimationDocument& doc)
{
    return {doc.animation().canvasWidth / 2, doc.animation().canvasHeight / 2};
}

std::vector<Operation> operations()
{
    std::vector<Operation> ops = {
        {"Unedited", [](EditContext) { return QString(); }, test::kIdenticalPsnr},
        {"Rotate90", [](EditContext c) { return RotateFrame(c, 90, false, true); }, test::kIdenticalPsnr},
        {"FlipHorizontal",
         [](EditContext c) { return FlipFrame(c, effects::FlipDirection::Horizontal, false, true); },
         test::kIdenticalPsnr},
        {"Negative", [](EditContext c) { return NegativeFrame(c, false, true); }, test::kIdenticalPsnr},
        {"Grayscale", [](EditContext c) { return GrayscaleFrame(c, false, true); }, 45},
        // Its threshold is the average grey of the frame as it is seen.
        {"Monochrome", [](EditContext c) { return MonochromeFrame(c, false, true); }, test::kIdenticalPsnr},
        {"Rotate30", [](EditContext c) { return RotateFrame(c, 30, false, true); }, 35},
        {"Blur2", [](EditContext c) { return BlurFrame(c, 2, false, true); }, 35},
        {"Shadow", [](EditContext c) { return ShadowFrame(c, 60, 3, 4, false, true); }, 35},
    };
    for (const QString& name : resampleFilterNames()) {
        const ResampleFilter filter = *resampleFilterByName(name);
        std::string id = "HalfSize" + name.toStdString();
        std::erase_if(id, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        ops.push_back({id,
                       [filter](EditContext c) {
                           return resizeCanvas(c, CanvasResize{halfCanvas(c.document), false, filter, false, false});
                       },
                       35});
    }
    ops.push_back({"FrameSizeLanczos3",
                   [](EditContext c) {
                       FrameResize resize;
                       resize.size = halfCanvas(c.document);
                       resize.filter = ResampleFilter::Lanczos3;
                       resize.allFrames = true;
                       return resizeFrames(c, resize);
                   },
                   35});
    return ops;
}

const std::vector<Operation>& allOperations()
{
    static const std::vector<Operation> ops = operations();
    return ops;
}

void selectAll(AnimationDocument& doc)
{
    QList<int> all;
    for (int i = 0; i < doc.frameCount(); ++i)
        all.append(i);
    doc.setSelection(all, 0);
}

// The operations for clear-screen animations: those that take the frame as
// it is seen or compute from its pixels.
std::vector<size_t> clearScreenOperations()
{
    std::vector<size_t> picked;
    for (size_t i = 0; i < allOperations().size(); ++i)
        for (const char* name : {"Unedited", "Monochrome", "Rotate30", "Blur2", "Shadow", "HalfSizeLanczos3"})
            if (allOperations()[i].name == name)
                picked.push_back(i);
    return picked;
}

using Case = std::tuple<const char*, size_t>;

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = QFileInfo(QLatin1String(std::get<0>(info.param))).completeBaseName().toStdString();
    std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
    return name + "_" + allOperations().at(std::get<1>(info.param)).name;
}

class FrameOptimisedEdits : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(FrameOptimisedEdits, LookAsTheSameEditOfTheComposedFrames)
{
    const char* fixture = std::get<0>(GetParam());
    const Operation& op = allOperations().at(std::get<1>(GetParam()));

    AnimationDocument optimised;
    UndoJournal optimisedJournal;
    optimisedJournal.attach(&optimised);
    const OpenResult opened = openAnimationFile(optimised, fixturePath(fixture));
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    ASSERT_GE(optimised.frameCount(), 4);
    bool partial = false;
    for (int i = 1; i < optimised.frameCount(); ++i)
        partial = partial || hasSeeThroughPixels(optimised.picture(i));
    ASSERT_TRUE(partial) << fixture << " opens with no see-through pixels: not frame-optimised";

    AnimationDocument twin;
    UndoJournal twinJournal;
    twinJournal.attach(&twin);
    test::makeComposedTwin(optimised, twin);
    ASSERT_EQ(twin.frameCount(), optimised.frameCount());
    bool clear = false;
    for (int i = 0; i < twin.frameCount(); ++i)
        clear = clear || hasSeeThroughPixels(twin.picture(i));
    const bool clearScreen = std::ranges::any_of(kClearScreen, [&](const char* name) {
        return std::string_view(name) == fixture;
    });
    ASSERT_EQ(clear, clearScreen) << fixture << ": the frames as they play are "
                                  << (clear ? "see-through in places" : "opaque");

    selectAll(optimised);
    const QString optimisedError = op.apply({optimised, optimisedJournal});
    ASSERT_TRUE(optimisedError.isEmpty()) << optimisedError.toStdString();
    const QString twinError = op.apply({twin, twinJournal});
    ASSERT_TRUE(twinError.isEmpty()) << twinError.toStdString();

    std::string readError;
    const test::Shown shown = test::shownAsSaved(optimised, readError);
    ASSERT_TRUE(readError.empty()) << readError;
    const test::Shown expected = test::shownAsSaved(twin, readError);
    ASSERT_TRUE(readError.empty()) << readError;

    const test::ShownComparison c = test::compareShown(shown, expected);
    RecordProperty("min_psnr", std::to_string(c.minPsnr));
    ASSERT_TRUE(c.sameLength) << fixture << ", " << op.name << ": " << shown.size() << " frames against "
                              << expected.size() << "; " << c.text();
    if (op.minPsnr >= test::kIdenticalPsnr)
        EXPECT_EQ(c.minPsnr, test::kIdenticalPsnr) << fixture << ", " << op.name << ": " << c.text();
    else
        EXPECT_GE(c.minPsnr, op.minPsnr) << fixture << ", " << op.name << ": " << c.text();
}

INSTANTIATE_TEST_SUITE_P(Optimised, FrameOptimisedEdits,
                         ::testing::Combine(::testing::ValuesIn(kOptimised),
                                            ::testing::Range(size_t(0), allOperations().size())),
                         caseName);
INSTANTIATE_TEST_SUITE_P(ClearScreen, FrameOptimisedEdits,
                         ::testing::Combine(::testing::ValuesIn(kClearScreen),
                                            ::testing::ValuesIn(clearScreenOperations())),
                         caseName);
