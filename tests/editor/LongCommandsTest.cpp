// The commands that work through many frames report each frame to the
// progress they are given and stop when it asks: the document (pictures,
// values, canvas, selection) and both undo lists stay exactly as they were.
#include "document/AnimationDocument.h"
#include "editor/EffectCommands.h"
#include "editor/FrameInfoCommands.h"
#include "editor/FrameProgress.h"
#include "editor/PaletteCommands.h"
#include "editor/SizeCommands.h"
#include "generators/TransitionFrames.h"
#include "generators/animtext/AnimTextCommand.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tessaly;

namespace {

constexpr int kFrames = 6;

// Six frames of 24 x 16, the left half a colour of its own and the right
// half white, every one selected; one step to undo and one to redo.
struct Fixture {
    // The journal is attached to the document, so the document is declared first: members are
    // destroyed in reverse order, and the journal goes before it.
    AnimationDocument doc;
    UndoJournal journal;

    Fixture()
    {
        journal.attach(&doc);
        test::fillDocument(doc, kFrames, 24, 16);
        // Frames differ in hue (0, 50, up to 250) and in delay (10 to 15), so a frame changed or
        // swapped by a cancelled command shows in the comparison.
        for (int i = 0; i < kFrames; ++i) {
            QImage picture(24, 16, QImage::Format_RGB888);
            picture.fill(Qt::white);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 12; ++x)
                    picture.setPixelColor(x, y, QColor::fromHsv(i * 50, 220, 200));
            doc.layer(i).setBitmap(picture);
            doc.flattenFrameToStrip(i);
            FrameParams p = doc.params(i);
            p.GIF_DelayTime = 10 + i;
            p.SamplesPerPixel = 256;
            doc.setParams(i, p);
        }
        doc.setCanvasSize(24, 16);
        QList<int> all;
        for (int i = 0; i < kFrames; ++i)
            all.append(i);
        doc.setSelection(all, 2);
        doc.loadFrameLayer(2);
        // Two recorded delays and one undo leave one step on each list. A filled redo list matters
        // because recording a new step empties it, which a cancelled command must not do.
        applyDelay({doc, journal}, ApplyTo::Current, 50);
        applyDelay({doc, journal}, ApplyTo::Current, 70);
        // ASSERT macros cannot be used in a constructor, hence EXPECT.
        EXPECT_EQ(journal.Undo(), QString());
    }
};

// What a cancelled command must leave as it found it.
struct State {
    // Pictures are held by value. QImage shares its data until one side writes, so later edits of
    // the document do not reach the snapshot.
    std::vector<QImage> pictures;
    std::vector<QImage> layers;
    std::vector<FrameParams> params;
    QImage canvas;
    AnimationSettings animation;
    QList<int> selection;
    int current = -1;
    std::vector<QString> undo;
    std::vector<QString> redo;

    State(const AnimationDocument& doc, const UndoJournal& journal)
        : canvas(doc.canvas().bitmapWithAlpha())
        , animation(doc.animation())
        , selection(doc.selectedIndexes())
        , current(doc.currentIndex())
    {
        for (int i = 0; i < doc.frameCount(); ++i) {
            pictures.push_back(doc.picture(i));
            layers.push_back(doc.layer(i).bitmapWithAlpha());
            params.push_back(doc.params(i));
        }
        // Steps are represented by their Operation text, in list order.
        for (const auto& step : journal.UndoList())
            undo.push_back(step->Operation);
        for (const auto& step : journal.RedoList())
            redo.push_back(step->Operation);
    }
};

void expectSame(const State& before, const State& after)
{
    // The loop indexes both states, so differing frame counts must end the comparison here. Layers
    // and params are filled alongside pictures and have the same length.
    ASSERT_EQ(after.pictures.size(), before.pictures.size());
    for (size_t i = 0; i < before.pictures.size(); ++i) {
        EXPECT_TRUE(after.pictures[i] == before.pictures[i]) << i;
        EXPECT_TRUE(after.layers[i] == before.layers[i]) << i;
        EXPECT_TRUE(after.params[i] == before.params[i]) << i;
    }
    EXPECT_TRUE(after.canvas == before.canvas);
    EXPECT_TRUE(after.animation == before.animation);
    EXPECT_EQ(after.selection, before.selection);
    EXPECT_EQ(after.current, before.current);
    EXPECT_EQ(after.undo, before.undo);
    EXPECT_EQ(after.redo, before.redo);
}

animtext::AnimTextOptions textOptions()
{
    animtext::TextFormat format;
    format.family = QStringLiteral("DejaVu Sans");
    animtext::AnimTextOptions options;
    options.html = animtext::styledTextHtml(QStringLiteral("Hi"), format);
    options.showSmoothness = 10;
    return options;
}

struct Case {
    const char* name;
    // The commands' results are dropped here; the tests judge by the document, the journal and the
    // progress reports.
    std::function<void(EditContext)> run;
    int atLeast; // frames the command works through
};

const std::vector<Case>& cases()
{
    // Built at the first call and shared by both tests; the entries hold no document, each run
    // gets its own through the context.
    static const std::vector<Case> all = {
        {"FrameSize",
         [](EditContext c) {
             resizeFrames(c, {QSize(48, 32), {}, false, ResampleFilter::Bilinear, true, false});
         },
         kFrames},
        {"CanvasSize", [](EditContext c) { resizeCanvas(c, {QSize(12, 8), false, ResampleFilter::Lanczos3}); },
         kFrames},
        {"CanvasOnly", [](EditContext c) { resizeCanvas(c, {QSize(30, 20), true, {}, true}); }, kFrames},
        {"Blur", [](EditContext c) { BlurFrame(c, 2, false, true); }, kFrames},
        {"Negative", [](EditContext c) { NegativeFrame(c, false, true); }, kFrames},
        {"PaletteToAllFrames",
         [](EditContext c) { applyPaletteReplace(c, ApplyTo::All, RgbTriple{255, 255, 255}, RgbTriple{0, 0, 0}); },
         kFrames},
        {"Transition",
         [](EditContext c) {
             TransitionRequest request;
             request.settings.smoothness = 5;
             runTransition(c, request);
         },
         6},
        {"TransitionPreviewInserted",
         [](EditContext c) {
             TransitionSettings settings;
             settings.smoothness = 5;
             const QImage start = c.document.layer(c.document.currentIndex()).bitmap();
             // The preview is built without the context, so the progress covers only the insertion
             // of the finished frames.
             insertTransitionFrames(c, buildTransitionPreview(start, {}, settings), TransitionMode::OneFrame, false);
         },
         6},
        {"AnimText", [](EditContext c) { animtext::runAnimText(c, textOptions(), false); }, 11},
        {"AnimTextRunInserted",
         [](EditContext c) {
             const QImage background = animtext::animTextBackground(c.document, false).picture;
             // Only the insertion gets the context, so building the text frames reports nothing.
             animtext::insertAnimTextFrames(c, animtext::buildAnimText(background, textOptions()), false);
         },
         11},
    };
    return all;
}

} // namespace

TEST(LongCommands, CancelAfterSomeFramesLeavesDocumentAndUndoListsAsTheyWere)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new fixture for each command, so the undo lists and frames start alike.
        Fixture f;
        const State before(f.doc, f.journal);
        int reports = 0;
        int finished = 0;
        FrameProgress progress;
        // A report of 0 announces the start and is not counted; with done > 0 the counter goes up
        // by one per finished frame.
        progress.progress = [&](int done, int) { reports += done > 0; };
        // Asks to stop once two frames are reported. The shortest case has six frames, so the stop
        // falls in the middle of the work.
        progress.cancelRequested = [&] { return reports >= 2; };
        progress.finished = [&] { ++finished; };
        c.run({f.doc, f.journal, &progress});
        EXPECT_EQ(reports, 2) << "nothing goes on after the cancel";
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(f.doc.isBusy());
        expectSame(before, State(f.doc, f.journal));
    }
}

TEST(LongCommands, ReportEveryFrameAndRecordOneStepWhenNotCancelled)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<int> done;
        int total = -1;
        int served = 0;
        int finished = 0;
        bool busyWhileServing = true;
        FrameProgress progress;
        progress.progress = [&](int d, int t) {
            done.push_back(d);
            // A total of -1 means no report has come yet; from the second report on, the total
            // must equal the one before.
            if (total >= 0) {
                EXPECT_EQ(t, total) << "the total stays";
            }
            total = t;
        };
        progress.serveEvents = [&] {
            ++served;
            // One call while the document is not busy makes this false for good. It starts out
            // true, so the check of served below is what proves that the callback ran.
            busyWhileServing = busyWhileServing && f.doc.isBusy();
        };
        progress.cancelRequested = [] { return false; };
        progress.finished = [&] { ++finished; };
        c.run({f.doc, f.journal, &progress});

        ASSERT_FALSE(done.empty());
        EXPECT_GE(total, c.atLeast);
        // Reports run from 0 to total: six frames give 0, 1 and so on to 6, seven in number.
        ASSERT_EQ(int(done.size()), total + 1);
        for (int i = 0; i <= total; ++i)
            EXPECT_EQ(done[size_t(i)], i);
        EXPECT_EQ(served, total) << "events are served after every frame";
        EXPECT_TRUE(busyWhileServing) << "no other command starts from the served events";
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(f.doc.isBusy());
        // The fixture leaves one step to undo and the command adds one, so the list holds two
        // however many frames it changed.
        ASSERT_EQ(f.journal.UndoList().size(), 2u) << "the command recorded its one step";
        EXPECT_TRUE(f.journal.RedoList().empty());
    }
}
