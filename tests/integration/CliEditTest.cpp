// tessaly-cli edit: every action, then --undo, shows what the input showed;
// action, --undo, --redo shows what the action alone did. Bad lines exit 2
// and write nothing.
#include "app/DocumentOpening.h"
#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "document/TestObjects.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "project/ProjectFile.h"
#include "support/CliRun.h"
#include "support/FileContents.h"
#include "support/DocumentFixture.h"
#include "project/ProjectFile.h"
#include "undo/UndoJournal.h"
#include "../document/TestObjects.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

using tessaly::test::contents;

using tessaly::test::cli;
using tessaly::test::CliRun;

// What a GIF shows: every composed frame with its timing and disposal, and
// the file's loop and comments.
struct Shown {
    // The RGBA bytes of each frame after compositing, so two files that store their frames
    // differently still compare equal when they look the same.
    std::vector<std::vector<uint8_t>> pictures;
    // Both hold one entry per frame, and -1 for a frame without a graphic control, which keeps
    // that apart from a stored 0.
    std::vector<int> delays, disposals;
    std::vector<bool> interlaced;
    int loop = -1; // -1: no looping extension
    std::vector<std::string> comments;
    // The defaulted comparison covers the members as they are declared, so a field added here also
    // becomes part of the undo and redo checks.
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shownBy(const QString& path)
{
    Shown shown;
    const gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
    // EXPECT rather than ASSERT, because GoogleTest's fatal checks need a function that returns
    // void. After a failed read the function goes on with whatever the model holds.
    EXPECT_FALSE(read.error) << path.toStdString() << ": " << read.error.message;
    for (const gif::RgbaImage& picture : gif::compositeAll(read.model))
        shown.pictures.push_back(picture.pixels);
    for (const gif::GifFrame& frame : read.model.frames) {
        shown.delays.push_back(frame.control ? frame.control->delay : -1);
        shown.disposals.push_back(frame.control ? frame.control->disposal : -1);
        shown.interlaced.push_back(frame.interlaced);
        // Lines from all comment blocks go into one list, frame comments first and trailing ones
        // last. Which frame a comment stood before is therefore not part of the comparison.
        for (const gif::GifComment& comment : frame.comments)
            shown.comments.insert(shown.comments.end(), comment.lines.begin(), comment.lines.end());
    }
    for (const gif::GifComment& comment : read.model.trailingComments)
        shown.comments.insert(shown.comments.end(), comment.lines.begin(), comment.lines.end());
    if (read.model.loop)
        shown.loop = read.model.loop->count;
    return shown;
}

// Five frames of 12 x 8 that differ in colour, delay, disposal and
// interlacing, each with a dark block at its top left (so flips, turns and
// blurs show); the animation repeats three times and has a comment.
QString writeInput(const QString& path)
{
    AnimationDocument doc;
    test::fillDocument(doc, 5, 12, 8);
    // The frames get the delays 10, 15, 20, 25 and 30 and the actions 1, 2, 1, 2, 1, and frame 3
    // alone is interlaced. Tests below spell out these delays, so a change here has to be carried
    // over to them.
    for (int i = 0; i < 5; ++i) {
        QImage bitmap = doc.layer(i).bitmap();
        // This paints on a copy of the layer's bitmap, which is why it is set back below. The
        // temporary painter ends with the statement, so the image is no longer being painted on
        // when it is handed over. The block is off centre in both directions, so either flip moves
        // it.
        QPainter(&bitmap).fillRect(0, 0, 4, 3, QColor(20, 20, 60));
        doc.layer(i).setBitmap(bitmap);
        // The frame is flattened again after its bitmap changed, so that the strip shows the block
        // too.
        doc.flattenFrameToStrip(i);
        FrameParams p = doc.params(i);
        p.GIF_DelayTime = 10 + 5 * i;
        p.GIF_Action = uint8_t(i % 2 + 1);
        p.GIF_Interlaced = i == 3;
        doc.setParams(i, p);
    }
    doc.setRepeatForever(false);
    doc.setRepeatCount(3);
    doc.setAnimationComment({QStringLiteral("input")});
    // An empty string means success, for this function as for the project writer used further
    // down.
    const QString error = savePlainGif(doc, path);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return path;
}

} // namespace

TEST(CliEdit, EveryActionUndoesAndRedoes)
{
    QTemporaryDir dir;
    const QString input = writeInput(dir.filePath(QStringLiteral("in.gif")));
    // The reference is the input file as read back, not the document it came from, so the
    // comparisons below are between files that went through the same reader.
    const Shown original = shownBy(input);
    ASSERT_EQ(original.pictures.size(), 5u);

    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(test::solidPicture(7, 5, Qt::darkGreen).save(picture));
    // Frames count from 0. The values are picked to differ from the input, since an action without
    // effect would fail below: delay 77 and disposal 3 occur nowhere in it, its loop count is 3
    // rather than 9, and interlacing is switched off on frame 3, the one frame that has it. In the
    // --anim-text entry the tool receives a backslash before the first comma, which keeps that
    // comma in the text instead of ending the field.
    const QList<QStringList> actions = {
        {"--frames", "2", "--insert-empty"},
        {"--frames", "4", "--duplicate"},
        {"--frames", "1,3", "--delete"},
        {"--drop-every", "2"},
        {"--paste-image", picture},
        {"--frames", "1,3", "--move-left"},
        {"--frames", "0,3-4", "--move-right"},
        {"--reverse"},
        {"--frames", "0-2,4", "--reverse-selected"},
        {"--frames", "0,2-4", "--delay", "77"},
        {"--frames", "1-3", "--disposal", "3"},
        {"--frames", "0-4", "--interlace", "on"},
        {"--frames", "3", "--interlace", "off"},
        {"--loop", "forever"},
        {"--loop", "9"},
        {"--comment", "made by a test"},
        {"--frames", "2", "--frame-size", "20x10,Lanczos3"},
        {"--all-frames", "--frame-size", "6x4"},
        {"--canvas-size", "24x16,bicubic"},
        {"--canvas-only", "10x12"},
        {"--frames", "2", "--negative"},
        {"--grayscale"},
        {"--frames", "4", "--monochrome"},
        {"--flip", "h"},
        {"--frames", "1", "--flip", "v"},
        {"--rotate", "-90"},
        {"--frames", "3", "--rotate", "30"},
        {"--shadow", "60,2.5,3"},
        {"--frames", "1", "--blur", "1.5"},
        {"--frames", "2", "--transition", "Wipe Left to Right,10,7"},
        {"--frames", "2", "--anim-text", "Hi\\, you~there,Cross Fade,Bars from Top,10,0.5"},
    };
    for (const QStringList& action : actions) {
        const std::string name = action.join(' ').toStdString();
        const QString alone = dir.filePath(QStringLiteral("alone.gif"));
        const QString undone = dir.filePath(QStringLiteral("undone.gif"));
        const QString redone = dir.filePath(QStringLiteral("redone.gif"));
        const QStringList head = {QStringLiteral("edit"), input};

        // Three separate runs start from the same input: the action, the action undone, and the
        // action undone and redone. No run sees the journal of another. The file names are reused
        // for the next action, so the exit code is asserted before anything is read.
        CliRun run = cli(head + QStringList{alone} + action);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        run = cli(head + QStringList{undone} + action + QStringList{"--undo"});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        run = cli(head + QStringList{redone} + action + QStringList{"--undo", "--redo"});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();

        const Shown changed = shownBy(alone);
        // Without this check an action that does nothing would pass the two comparisons below.
        EXPECT_FALSE(changed == original) << name << ": the action changes what the file shows";
        EXPECT_TRUE(shownBy(undone) == original) << name << ", undone";
        EXPECT_TRUE(shownBy(redone) == changed) << name << ", undone and redone";
    }
}

TEST(CliEdit, FrameActionsChangeTheFrameList)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 10, 6, 4);
    const QString input = dir.filePath(QStringLiteral("ten.gif"));
    ASSERT_TRUE(savePlainGif(doc, input).isEmpty());
    const QString output = dir.filePath(QStringLiteral("out.gif"));

    CliRun run = cli({"edit", input, output, "--drop-every", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Shown dropped = shownBy(output);
    // This follows from ten frames of 10 each. Frames 2, 5 and 8 go, and the frame before each
    // takes over its delay, so 4 x 10 + 3 x 20 keeps the total of 100.
    EXPECT_EQ(dropped.delays, (std::vector<int>{10, 20, 10, 20, 10, 20, 10}));

    // Everything goes and comes back.
    run = cli({"edit", input, output, "--delete-all", "--undo"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Deleting all frames is tested with its undo in the same run, and the result has to match in
    // pictures, timing, loop and comments.
    EXPECT_TRUE(shownBy(output) == shownBy(input));

    // A picture that cannot be read fails before anything is written.
    const QString untouched = dir.filePath(QStringLiteral("untouched.gif"));
    run = cli({"edit", input, untouched, "--paste-image", dir.filePath(QStringLiteral("missing.png"))});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFile::exists(untouched));

    const CliRun names = cli({"edit", "--anim-text-list"});
    ASSERT_EQ(names.exitCode, 0);
    const QStringList lines = names.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 151);
    EXPECT_EQ(lines.front(), QStringLiteral("1 Cross Fade"));
    EXPECT_EQ(lines[1], QStringLiteral("5 Wipe Left to Right"));
}

TEST(CliEdit, ActionsRunInOrderOnTheSelectionBeforeThem)
{
    QTemporaryDir dir;
    const QString input = writeInput(dir.filePath(QStringLiteral("in.gif")));
    const QString output = dir.filePath(QStringLiteral("out.gif"));
    // The input's delays are 10, 15, 20, 25, 30. The first --delay sets frame 0 to 40. The next
    // sets frames 2 and 4 to 60, and --undo gives both back their 20 and 30 in one step while the
    // 40 stays. The last one sets frame 1 to 50.
    const CliRun run = cli({"edit", input, output, "--delay", "40", "--frames", "2,4", "--delay", "60", "--undo",
                            "--frames", "1", "--delay", "50"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Without --frames the first frame is selected, as in the editor.
    EXPECT_EQ(shownBy(output).delays, (std::vector<int>{40, 50, 20, 25, 30}));
}

TEST(CliEdit, SizeActionsChangeTheCanvasOfEveryFrame)
{
    QTemporaryDir dir;
    const QString input = writeInput(dir.filePath(QStringLiteral("in.gif")));
    // The input is 12 x 8. In the first case a single frame is resized, yet the whole canvas has
    // to become 30x20. The third case grows across and shrinks down at once, and the last one cuts
    // both ways.
    const struct {
        QStringList actions;
        int width, height;
    } cases[] = {
        {{"--frames", "1", "--frame-size", "30x20"}, 30, 20},
        {{"--all-frames", "--frame-size", "6x4,None"}, 6, 4},
        {{"--canvas-size", "24x4"}, 24, 4},
        {{"--canvas-only", "5x5"}, 5, 5},
    };
    for (const auto& c : cases) {
        const QString output = dir.filePath(QStringLiteral("out.gif"));
        const CliRun run = cli(QStringList{"edit", input, output} + c.actions);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(output).toStdString());
        // The size compared is the logical screen in the file's header, not the size of the single
        // images, which may be smaller.
        EXPECT_EQ(read.model.screenWidth, c.width) << c.actions.join(' ').toStdString();
        EXPECT_EQ(read.model.screenHeight, c.height) << c.actions.join(' ').toStdString();
        EXPECT_EQ(read.model.frames.size(), 5u);
    }
}

TEST(CliEdit, BadLinesExitTwoAndWriteNothing)
{
    QTemporaryDir dir;
    const QString input = writeInput(dir.filePath(QStringLiteral("in.gif")));
    const QString output = dir.filePath(QStringLiteral("out.gif"));
    // The output exists before the tool runs, so a refused line must also leave an older file
    // alone. Comparing the bytes shows a file that was emptied or rewritten, which a check for
    // existence would miss.
    QFile::copy(input, output);
    const QByteArray before = contents(output);

    // Some of these lines are wrong on their own: the frames run from 0 to 4, so 5 is out of
    // range, and a delay of 70000 does not fit the 16 bits a GIF has for it. Others depend on what
    // came before: --redo needs something undone, and after --reverse the first --undo uses up the
    // single step, so the second has nothing to take back. Those must be refused although earlier
    // actions of the line were fine.
    const struct {
        QStringList actions;
        const char* named; // the message must name it
    } cases[] = {
        {{"--sharpen"}, "--sharpen"},
        {{"--frames", "5", "--reverse"}, "'5'"},
        {{"--frames", "3-1", "--reverse"}, "'3-1'"},
        {{"--frames", "1,x", "--reverse"}, "'1,x'"},
        {{"--delay"}, "--delay"},
        {{"--delay", "70000"}, "--delay"},
        {{"--disposal", "4"}, "--disposal"},
        {{"--interlace", "yes"}, "--interlace"},
        {{"--loop", "-1"}, "--loop"},
        {{"--redo"}, "--redo"},
        {{"--reverse", "--undo", "--undo"}, "--undo"},
        {{"--rotate", "361"}, "--rotate"},
        {{"--shadow", "50,2"}, "--shadow"},
        {{"--shadow", "101,2,3"}, "--shadow"},
        {{"--flip", "x"}, "--flip"},
        {{"--blur", "-1"}, "--blur"},
        {{"--frames", "0-4", "--move-left"}, "--move-left"}, // every frame: nothing would move
        {{"--reverse-selected"}, "--reverse-selected"},      // one frame selected
        {{"--reverse", "--frames", "0-4", "--move-right"}, "--move-right"},
        {{"--frame-size", "1x5"}, "--frame-size"},
        {{"--frame-size", "20"}, "--frame-size"},
        {{"--canvas-size", "20x10,Blurry"}, "--canvas-size"},
        {{"--canvas-only", "20x10,Nearest"}, "--canvas-only"},
        {{"--transition", "0"}, "--transition"},
        {{"--transition", "250"}, "--transition"},
        {{"--transition", "No such wipe"}, "--transition"},
        {{"--transition", "1,0"}, "--transition"},
        {{"--transition", "1,81"}, "--transition"},
        {{"--transition", "1,20,65536"}, "--transition"},
        {{"--transition", "1,20,4,9"}, "--transition"},
        {{"--anim-text", "Hi,Twist In"}, "--anim-text"},
        {{"--anim-text", "Hi,No such wipe"}, "--anim-text"},
        {{"--anim-text", "Hi,1,No,9"}, "--anim-text"},
        {{"--anim-text", "Hi,1,No,20,0"}, "--anim-text"},
        {{"--anim-text", "Hi,1,No,20,3,4"}, "--anim-text"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(QStringList{"edit", input, output} + c.actions);
        // The joined arguments label a failure, since the cases have no names of their own.
        const std::string name = c.actions.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.named))) << name << ": " << run.err.toStdString();
        EXPECT_EQ(contents(output), before) << name << ": nothing is written";
    }

    // The loop above wrote over an existing file's path. Here the path is new, and a refused line
    // must not create it.
    const QString fresh = dir.filePath(QStringLiteral("fresh.gif"));
    EXPECT_EQ(cli({"edit", input, fresh, "--redo"}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST(CliEdit, ListNamesEveryActionAndProjectsAreWritten)
{
    const CliRun list = cli({"edit", "--list"});
    ASSERT_EQ(list.exitCode, 0);
    // The space after the name is part of the search. Without it --reverse would be found in
    // --reverse-selected and --delete in --delete-all, and a missing line could go unnoticed.
    for (const char* option : {"--frames", "--all-frames", "--move-left", "--move-right", "--reverse",
                               "--reverse-selected", "--delay", "--disposal", "--interlace", "--loop", "--comment",
                               "--frame-size", "--canvas-size", "--canvas-only", "--negative", "--grayscale",
                               "--monochrome", "--flip", "--rotate", "--shadow", "--blur", "--rasterize",
                               "--merge-objects", "--delete-objects", "--transition", "--anim-text", "--insert-empty", "--duplicate",
                               "--delete", "--delete-all", "--drop-every", "--paste-image", "--undo", "--redo"})
        EXPECT_TRUE(list.out.contains(QLatin1String(option) + QLatin1Char(' '))) << option;
    // The loop above looks for 34 names, so the count catches the opposite case: an option added
    // to the tool but not to this test.
    EXPECT_EQ(list.out.count(QLatin1Char('\n')), 34) << "one line for each";

    QTemporaryDir dir;
    const QString input = writeInput(dir.filePath(QStringLiteral("in.gif")));
    const QString project = dir.filePath(QStringLiteral("out.tsproj"));
    const CliRun run = cli({"edit", input, project, "--reverse"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The .tsproj ending selects the project format. A GIF would start with the letters GIF
    // instead.
    EXPECT_TRUE(contents(project).startsWith("IEV"));
    const QString back = dir.filePath(QStringLiteral("back.gif"));
    ASSERT_EQ(cli({"edit", project, back, "--undo"}).exitCode, 2) << "a project opens with an empty journal";
    // shownBy reads GIF files, so the project is saved as one before its frames are compared.
    ASSERT_EQ(cli({"save", project, back}).exitCode, 0);
    Shown reversed = shownBy(back);
    EXPECT_EQ(reversed.delays, (std::vector<int>{30, 25, 20, 15, 10}));
}

// A box kept as an object lies over the bitmap, so an effect on the bitmap leaves its colour
// alone. Once it is drawn in, it is part of the pixels and changes with them. Pixel (5, 5) lies in
// the box and (15, 5) beside it, and the same project is used for all three runs.
TEST(CliEdit, EffectsKeepVectorObjectsUnlessRasterizeComesFirst)
{
    // One white frame with a red box object, as a project.
    QTemporaryDir dir;
    AnimationDocument doc;
    test::fillDocument(doc, 1, 20, 10);
    QImage white(20, 10, QImage::Format_RGB888);
    white.fill(Qt::white);
    doc.layer(0).setBitmap(white);
    auto box = std::make_unique<VectorObject>(ObjectKind::Box);
    box->rect = {2, 2, 8, 8};
    box->penColour = box->brushColour = colourValue(255, 0, 0);
    box->brushStyle = BrushStyle::Solid;
    // The layer takes over the box here and the local pointer is empty afterwards, so the colours
    // and the brush have to be set before this line.
    doc.layer(0).objects().append(std::move(box));
    // The object was added after the document was filled, so the frame is flattened again to
    // include it.
    doc.flattenFrameToStrip(0);
    const QString project = dir.filePath(QStringLiteral("in.tsproj"));
    ASSERT_TRUE(writeProjectFile(doc, {0}, project, project).isEmpty());

    // Reads one pixel of the first composed frame as red, green and blue and leaves out alpha.
    // Pixels are stored row by row with 4 bytes each: in a picture 20 wide, (5, 5) starts at (5 x
    // 20 + 5) x 4 = 420. With no frame at all, at(0) throws instead of reading outside the vector.
    const auto colourAt = [](const QString& path, int x, int y) {
        const gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
        const std::vector<gif::RgbaImage> shown = gif::compositeAll(read.model);
        const gif::RgbaImage& picture = shown.at(0);
        const size_t at = (size_t(y) * picture.width + x) * 4;
        return std::vector<int>{picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
    };
    const QString kept = dir.filePath(QStringLiteral("kept.gif"));
    const QString drawn = dir.filePath(QStringLiteral("drawn.gif"));
    ASSERT_EQ(cli({"edit", project, kept, "--negative"}).exitCode, 0);
    ASSERT_EQ(cli({"edit", project, drawn, "--rasterize", "--negative"}).exitCode, 0);
    EXPECT_EQ(colourAt(kept, 5, 5), (std::vector<int>{255, 0, 0})) << "the box over the negated picture";
    // Beside the box the white bitmap has turned black, which proves that --negative did run in
    // the case where the box stayed red.
    EXPECT_EQ(colourAt(kept, 15, 5), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(colourAt(drawn, 5, 5), (std::vector<int>{0, 255, 255})) << "the box drawn in, then negated";
    const QString merged = dir.filePath(QStringLiteral("merged.gif"));
    ASSERT_EQ(cli({"edit", project, merged, "--merge-objects", "--negative"}).exitCode, 0);
    EXPECT_EQ(colourAt(merged, 5, 5), (std::vector<int>{0, 255, 255})) << "merged into the picture, then negated";
}

TEST(CliEdit, TransitionInsertsTheRunBeforeTheFirstSelectedFrame)
{
    // Frames that differ everywhere, so every frame of the file is opaque and
    // the run's last picture is the frame as it shows.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.gif"));
    {
        AnimationDocument doc;
        test::fillDocument(doc, 5, 12, 8);
        for (int i = 0; i < 5; ++i) {
            // With different delays, the sum checked further down can come from frame 3 alone.
            FrameParams p = doc.params(i);
            p.GIF_DelayTime = 10 + 5 * i;
            doc.setParams(i, p);
        }
        ASSERT_TRUE(savePlainGif(doc, input).isEmpty());
    }
    const QString output = dir.filePath(QStringLiteral("out.gif"));
    const Shown original = shownBy(input);
    // By number, with the default delay of 4.
    CliRun run = cli({"edit", input, output, "--frames", "3-4", "--transition", "117,12"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Shown shown = shownBy(output);
    // Twelve pictures from black, then the frame's own picture, then the
    // frame: a plain save writes those last two equal frames as one that
    // shows for both delays.
    ASSERT_EQ(shown.pictures.size(), 5u + 12u);
    for (size_t i = 3; i < 15; ++i)
        EXPECT_EQ(shown.delays[i], 4) << i;
    EXPECT_EQ(shown.delays[15], 4 + original.delays[3]) << "the run's end and the selected frame";
    EXPECT_EQ(shown.pictures[15], original.pictures[3]) << "the run ends with its picture";
    EXPECT_EQ(shown.pictures[16], original.pictures[4]);
    EXPECT_NE(shown.pictures[3], original.pictures[3]) << "and starts from black";

    const CliRun names = cli({"edit", "--transition-list"});
    ASSERT_EQ(names.exitCode, 0);
    const QStringList lines = names.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 249);
    EXPECT_EQ(lines.front(), QStringLiteral("1 Cross Fade"));
    // The index counts from 0 and the list from 1, so this is the transition the run above chose
    // by number.
    EXPECT_EQ(lines[116], QStringLiteral("117 Circular Wipe from Center"));
    EXPECT_EQ(lines.back(), QStringLiteral("249 Expanding Sweep with Word"));
}

TEST(CliEdit, AnimTextInsertsTheTextBeforeTheFirstSelectedFrame)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.gif"));
    {
        AnimationDocument doc;
        test::fillDocument(doc, 3, 40, 30);
        ASSERT_TRUE(savePlainGif(doc, input).isEmpty());
    }
    const QString output = dir.filePath(QStringLiteral("out.gif"));
    const Shown original = shownBy(input);
    // The text alone: one frame for the chosen time, then the frame itself.
    CliRun run = cli({"edit", input, output, "--frames", "1", "--anim-text", "Hi,No,No,10,2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    Shown shown = shownBy(output);
    ASSERT_EQ(shown.pictures.size(), 4u);
    EXPECT_EQ(shown.delays[1], 200);
    EXPECT_NE(shown.pictures[1], original.pictures[1]) << "the text is drawn";
    EXPECT_EQ(shown.pictures[2], original.pictures[1]);

    // Showing by name with 10 pictures: the frame, 10 pictures, the text.
    run = cli({"edit", input, output, "--frames", "1", "--anim-text", "Hi,Cross Fade,No,10"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    shown = shownBy(output);
    // Twelve frames go in before the old frame 1: at index 1 the frame without text, at 2 to 11
    // the ten pictures, and at 12 the full text. The old frames 1 and 2 follow at 13 and 14.
    ASSERT_EQ(shown.pictures.size(), 3u + 12u);
    EXPECT_EQ(shown.delays[12], 300) << "the text shows 3 seconds by default";

    // An empty text writes nothing and says why.
    const QString untouched = dir.filePath(QStringLiteral("empty.gif"));
    // A lone space counts as no text.
    run = cli({"edit", input, untouched, "--anim-text", " "});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QLatin1String("Enter text for animation!"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(untouched));

    const CliRun names = cli({"edit", "--anim-text-list"});
    ASSERT_EQ(names.exitCode, 0);
    const QStringList lines = names.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 151);
    EXPECT_EQ(lines.front(), QStringLiteral("1 Cross Fade"));
    EXPECT_EQ(lines[1], QStringLiteral("5 Wipe Left to Right"));
}

TEST(CliEdit, ObjectActionsWorkOnTheObjectsOfTheSelectedFrame)
{
    // Frame 1 of three carries a red and a blue box as objects.
    QTemporaryDir dir;
    // Input and output are projects because a GIF stores pixels only, so the number of objects
    // could not be read back from one.
    const QString input = dir.filePath(QStringLiteral("in.tsproj"));
    {
        AnimationDocument source;
        test::fillDocument(source, 3, 12, 8);
        source.layer(1).objects().append(test::filledRect(QRect(1, 1, 4, 3), Qt::red));
        source.layer(1).objects().append(test::filledRect(QRect(6, 2, 4, 4), Qt::blue));
        source.flattenFrameToStrip(1);
        ASSERT_EQ(writeProjectFile(source, {0, 1, 2}, input), QString());
    }
    // The red box covers x from 1 to 4 and y from 1 to 3, and the blue one starts at x = 6, so
    // this point tells whether the red box is there.
    const QPoint inRedBox(2, 2);

    const struct {
        QStringList actions;
        int objects;        // left on frame 1
        // The picture is the frame with its objects, the bitmap is the layer without them. A box
        // that is still an object shows in the first and not in the second, as after an undone
        // merge. A merged one shows in both and a deleted one in neither.
        bool shown;         // the red box in the frame's picture
        bool inBitmap;      // ... and in its bitmap, drawn in for good
    } cases[] = {
        {{"--merge-objects"}, 0, true, true},
        {{"--merge-objects", "--undo"}, 2, true, false},
        {{"--merge-objects", "--undo", "--redo"}, 0, true, true},
        {{"--delete-objects"}, 0, false, false},
        {{"--delete-objects", "--undo"}, 2, true, false},
        {{"--delete-objects", "--undo", "--redo"}, 0, false, false},
    };
    for (const auto& c : cases) {
        const std::string name = c.actions.join(' ').toStdString();
        const QString output = dir.filePath(QStringLiteral("out.tsproj"));
        // The selection has to be given, because frame 0 is selected by default and has no
        // objects.
        const CliRun run = cli(QStringList{"edit", input, output, "--frames", "1"} + c.actions);
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();

        // A new document and journal for each case, so nothing from the case before can affect the
        // counts.
        AnimationDocument result;
        UndoJournal journal;
        ASSERT_EQ(OpenDocumentFile(result, journal, output, ProjectOpenVariant::Command), QString()) << name;
        ASSERT_EQ(result.frameCount(), 3) << name;
        EXPECT_EQ(result.layer(1).objects().count(), c.objects) << name;
        // The outcome of the comparison is itself compared with the expected value, so where the
        // case says false the red box has to be gone.
        EXPECT_EQ(result.picture(1).pixelColor(inRedBox) == QColor(Qt::red), c.shown) << name;
        EXPECT_EQ(result.layer(1).bitmap().pixelColor(inRedBox) == QColor(Qt::red), c.inBitmap) << name;
    }

    // Frame 0 has no objects: nothing to merge or delete.
    for (const char* action : {"--merge-objects", "--delete-objects"}) {
        const QString output = dir.filePath(QStringLiteral("none.tsproj"));
        const CliRun run = cli({"edit", input, output, action});
        EXPECT_EQ(run.exitCode, 2) << action;
        EXPECT_TRUE(run.err.contains(QLatin1String(action))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(output)) << action;
    }
}
