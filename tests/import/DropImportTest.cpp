// The drag-and-drop import without its dialog: chosen frames appended as one
// "Insert" step with their own timing, transparency and comments; "Open as
// new animation" as one "OpenAsNew" step that Undo takes back; Cancel leaving
// the animation as it was; dropped pictures fitted to the canvas.
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "import/DropImport.h"
#include "output/gif/GifModelWriter.h"
#include "support/DocumentFixture.h"
#include "support/FileContents.h"
#include "support/PlainGif.h"
#include "undo/UndoJournal.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Ten 12 x 8 frames, each with its own delay, disposal, transparency and comment.
QString writeTenFrames(const QTemporaryDir& dir)
{
    gif::GifModel model;
    model.screenWidth = 12;
    model.screenHeight = 8;
    model.globalColorTable = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    model.loop = gif::GifLoop{3, std::nullopt};
    for (int i = 0; i < 10; ++i) {
        gif::GifFrame f;
        f.width = 12;
        f.height = 8;
        // The 96 entries are 12 x 8 pixels. The fill cycles through entries 0 to 2, so entry 3
        // stays free to act as the transparent index.
        f.indices.assign(96, uint8_t(i % 3));
        // One pixel of entry 3 gives the odd frames something see-through to show; in the even
        // frames, whose transparency is off, it is plain white.
        f.indices[0] = 3;
        // Every value follows from i, so a test can work out which source frame it holds: frame 5
        // has disposal 2, delay 16 and transparency on, frame 2 has disposal 1, delay 13 and
        // transparency off.
        f.control = gif::GifGraphicControl{uint8_t(1 + i % 2), false, uint16_t(11 + i), i % 2 == 1, 3};
        f.comments.push_back(gif::GifComment{{"frame " + std::to_string(i)}});
        model.frames.push_back(f);
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(gif::writeGifModel(model, bytes));
    const QString path = dir.filePath(QStringLiteral("ten.gif"));
    test::put(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return path;
}

// Members are built in the order they are declared, and loader needs doc and journal, while drop
// needs all three, so this order must stay. The temporary directory goes last and takes the
// written files with it.
struct Fixture {
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    FrameLoader loader{doc, journal};
    DropImport drop{doc, journal, loader};

    Fixture(int frames = 4, int width = 12, int height = 8)
    {
        // The journal is attached before the document is filled, yet the tests count exactly one
        // step after an import, so the filling must record none.
        journal.attach(&doc);
        test::fillDocument(doc, frames, width, height);
        doc.setCanvasSize(width, height);
    }
    QString png(const QString& name, QSize size, QColor colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(dir.filePath(name)));
        return dir.filePath(name);
    }
    QList<QImage> pictures() const
    {
        // QImage copies share their pixels until one is written to, so this list is a cheap
        // snapshot that still holds the old pictures after the document's frames are edited or
        // replaced.
        QList<QImage> all;
        for (int i = 0; i < doc.frameCount(); ++i)
            all.append(doc.picture(i));
        return all;
    }
};

} // namespace

TEST(DropImport, ChosenFramesKeepTheirOwnParametersAsOneInsertStep)
{
    Fixture f;
    const QString ten = writeTenFrames(f.dir);
    // The files are numbered through in one run: the GIF gives preview frames 0 to 9, the missing
    // file takes no number, and p.png becomes frame 10.
    const FrameLoader::Outcome read =
        f.drop.loadFiles({ten, f.dir.filePath(QStringLiteral("gone.png")), f.png(QStringLiteral("p.png"), {6, 4}, Qt::red)});
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(f.drop.preview().frameCount(), 11) << "the missing file is skipped";
    EXPECT_EQ(f.doc.frameCount(), 4) << "reading changes nothing";

    // The choice is deliberately not in ascending order: preview frame 5 must land at index 4 and
    // frame 2 at index 5, just as asked.
    const FrameLoader::Outcome added = f.drop.addFrames({5, 2});
    EXPECT_FALSE(added.cancelled);
    ASSERT_EQ(f.doc.frameCount(), 6);
    for (int k = 0; k < 2; ++k) {
        const int from = k == 0 ? 5 : 2;
        const FrameParams& p = f.doc.params(4 + k);
        EXPECT_EQ(p.GIF_DelayTime, 11 + from) << from;
        EXPECT_EQ(p.GIF_Action, 1 + from % 2) << from;
        EXPECT_EQ(p.GIF_FlagTranspColor, from % 2 == 1) << from;
        EXPECT_EQ(p.GIF_Comments, QStringList{QStringLiteral("frame %1").arg(from)}) << from;
        // Not reduced in colours: the picture is the preview's.
        EXPECT_EQ(f.doc.picture(4 + k), f.drop.preview().picture(from)) << from;
    }
    // Asserted rather than expected, because back() on an empty list is undefined. The step holds
    // the index of the first added frame, 4, and the number added, 2.
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    EXPECT_EQ(f.journal.UndoList().back()->Operation, UndoOp::Insert);
    EXPECT_EQ(f.journal.UndoList().back()->fidx, 4);
    EXPECT_EQ(f.journal.UndoList().back()->UndoCountForOneTime, 2);
    EXPECT_EQ(f.doc.currentIndex(), 4);
    EXPECT_EQ(f.doc.layerCount(), 6);
    EXPECT_FALSE(f.doc.isBusy());

    ASSERT_TRUE(f.journal.Undo().isEmpty());
    EXPECT_EQ(f.doc.frameCount(), 4);
}

// A square picture on a canvas twice as wide as high can't fill it, so space must be left at both
// sides.
TEST(DropImport, APictureComesToTheCanvasSizeCentred)
{
    Fixture f(4, 200, 100);
    f.drop.loadFiles({f.png(QStringLiteral("square.png"), {50, 50}, Qt::blue)});
    ASSERT_EQ(f.drop.preview().frameCount(), 1);
    f.drop.addFrames(f.drop.allFrames());
    ASSERT_EQ(f.doc.frameCount(), 5);
    const QImage& added = f.doc.picture(4);
    EXPECT_EQ(added.size(), QSize(200, 100));
    EXPECT_EQ(added.pixelColor(100, 50), QColor(Qt::blue));
    // The two samples mirror each other, 5 pixels in from each edge of the 200 columns (199 - 194
    // = 5). A square pushed against either side would cover one of them.
    EXPECT_EQ(qAlpha(added.pixel(5, 50)), 0) << "a see-through border left and right";
    EXPECT_EQ(qAlpha(added.pixel(194, 50)), 0);
    EXPECT_TRUE(f.doc.params(4).GIF_FlagTranspColor) << "the border is transparent";
    EXPECT_EQ(f.journal.UndoList().back()->UndoCountForOneTime, 1);
}

TEST(DropImport, OpenAsNewReplacesTheAnimationAndUndoBringsItBack)
{
    Fixture f;
    // The comment belongs to the animation and not to a frame, so it shows whether Undo restores
    // the document's own settings along with the pictures.
    f.doc.setAnimationComment({QStringLiteral("kept")});
    const QList<QImage> before = f.pictures();
    f.drop.loadFiles({writeTenFrames(f.dir)});
    const FrameLoader::Outcome opened = f.drop.openAsNew({7, 1, 3});
    EXPECT_FALSE(opened.cancelled);
    ASSERT_EQ(f.doc.frameCount(), 3);
    EXPECT_EQ(f.doc.layerCount(), 3);
    EXPECT_EQ(f.doc.picture(0), f.drop.preview().picture(7));
    // Index 1 holds preview frame 1, whose delay is 11 + 1 = 12.
    EXPECT_EQ(f.doc.params(1).GIF_DelayTime, 12);
    EXPECT_TRUE(f.doc.flags().DocumentOpen);
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    EXPECT_EQ(f.journal.UndoList().back()->Operation, UndoOp::OpenAsNew);
    // The step counts the 4 frames that were replaced, not the 3 that took their place.
    EXPECT_EQ(f.journal.UndoList().back()->UndoCountForOneTime, 4);

    ASSERT_TRUE(f.journal.Undo().isEmpty());
    EXPECT_EQ(f.pictures(), before);
    EXPECT_EQ(f.doc.animation().comment, QStringList{QStringLiteral("kept")});
    // Redo has to bring the chosen frames back in their order, so index 0 is again preview frame
    // 7.
    ASSERT_TRUE(f.journal.Redo().isEmpty());
    EXPECT_EQ(f.doc.frameCount(), 3);
    EXPECT_EQ(f.doc.picture(0), f.drop.preview().picture(7));
}

TEST(DropImport, CancelLeavesTheAnimationAsItWas)
{
    for (const bool asNew : {false, true}) {
        Fixture f;
        const QList<QImage> before = f.pictures();
        // Frames 0 and 3 are the first and last of the four, the ones next to where frames would
        // be put in or taken out.
        const QList<FrameParams> params = {f.doc.params(0), f.doc.params(3)};
        f.drop.loadFiles({writeTenFrames(f.dir)});
        int served = 0;
        // Set only after loadFiles, so that reading the GIF does not use up the count. Cancel then
        // arrives on the third call, with the import under way and something to take back.
        f.loader.serveEvents = [&] {
            if (++served == 3)
                f.loader.CancelClicked = true;
        };
        const FrameLoader::Outcome outcome = asNew ? f.drop.openAsNew(f.drop.allFrames())
                                                   : f.drop.addFrames(f.drop.allFrames());
        EXPECT_TRUE(outcome.cancelled) << asNew;
        EXPECT_EQ(f.pictures(), before) << asNew;
        EXPECT_EQ(f.doc.params(0), params[0]) << asNew;
        EXPECT_EQ(f.doc.params(3), params[1]) << asNew;
        EXPECT_EQ(f.doc.layerCount(), 4) << asNew;
        EXPECT_TRUE(f.journal.UndoList().empty()) << asNew;
        EXPECT_FALSE(f.doc.isBusy()) << asNew;
    }
}

TEST(DropImport, DroppedGifsFillWithTheEditorsBackgroundAndPicturesAreBounded)
{
    Fixture f;
    f.doc.setBackground(RgbTriple{10, 20, 30}); // blue, green, red
    f.drop.loadFiles({test::writePlainGif(f.dir.filePath(QStringLiteral("plain.gif")), 2, 5, 4)});
    ASSERT_EQ(f.drop.preview().frameCount(), 2);
    const FrameParams& p = f.drop.preview().params(0);
    // Both colours come from the document's background even though the transparency flag is off
    // for these frames.
    EXPECT_EQ(p.GIF_Background, (RgbTriple{10, 20, 30}));
    EXPECT_EQ(p.GIF_TranspColor, (RgbTriple{10, 20, 30}));
    EXPECT_FALSE(p.GIF_FlagTranspColor);

    // A null picture is refused with a message, and the preview keeps its two frames.
    EXPECT_FALSE(f.drop.addPicture(QImage(), QString()).isEmpty());
    EXPECT_EQ(f.drop.preview().frameCount(), 2);
    QImage dragged(7, 5, QImage::Format_ARGB32);
    dragged.fill(Qt::transparent);
    // The two alphas lie on either side of the see-through limit. Alpha 200 over white gives green
    // and blue 255 x (1 - 200 / 255) = 55 and leaves red at 255, while alpha 100 drops out
    // altogether.
    dragged.setPixel(1, 1, qRgba(255, 0, 0, 200));
    dragged.setPixel(2, 1, qRgba(255, 0, 0, 100));
    EXPECT_TRUE(f.drop.addPicture(dragged, QString()).isEmpty());
    ASSERT_EQ(f.drop.preview().frameCount(), 3);
    const QImage& added = f.drop.preview().picture(2);
    EXPECT_EQ(qAlpha(added.pixel(0, 0)), 0) << "see-through pixels stay see-through";
    EXPECT_EQ(qAlpha(added.pixel(2, 1)), 0) << "mostly see-through counts as see-through";
    EXPECT_EQ(added.pixel(1, 1), qRgb(255, 55, 55)) << "mostly opaque is laid over white";
    EXPECT_TRUE(f.drop.preview().params(2).GIF_FlagTranspColor) << "the panel shows transparency on";
}

TEST(DropImport, TheRegistryCommandAddsTheChosenFramesOfAFile)
{
    Fixture f;
    CommandRegistry registry{EditContext{f.doc, f.journal}};
    addEditorCommands(registry);
    CommandInput input;
    input.lines = {writeTenFrames(f.dir)};
    // The values are frame numbers within the file, in the order wanted: frame 9 goes to index 4
    // and frame 0 to index 5.
    input.values = {9, 0};
    ASSERT_TRUE(registry.run(CommandId::AddFileFrames, input).ran());
    ASSERT_EQ(f.doc.frameCount(), 6);
    EXPECT_EQ(f.doc.params(4).GIF_Comments, QStringList{QStringLiteral("frame 9")});
    EXPECT_EQ(f.doc.params(5).GIF_Comments, QStringList{QStringLiteral("frame 0")});
    EXPECT_EQ(f.journal.UndoList().size(), 1u);

    // Values travel as doubles, so a fraction such as 1.5 can reach the command and must be
    // refused, not rounded. The file has frames 0 to 9, which makes 10 the first number past the
    // end.
    struct Case {
        const char* name;
        QStringList lines;
        QList<double> values;
    } refused[] = {
        {"no file", {}, {}},
        {"a missing file", {f.dir.filePath(QStringLiteral("gone.gif"))}, {}},
        {"a frame past the end", input.lines, {10}},
        {"a negative frame", input.lines, {-1}},
        {"half a frame", input.lines, {1.5}},
    };
    // All cases run on the same document after the good import, so a refused command must leave
    // its 6 frames and single step untouched.
    for (const Case& c : refused) {
        CommandInput bad;
        bad.lines = c.lines;
        bad.values = c.values;
        const CommandOutcome outcome = registry.run(CommandId::AddFileFrames, bad);
        EXPECT_EQ(outcome.status, CommandStatus::Failed) << c.name;
        EXPECT_FALSE(outcome.error.isEmpty()) << c.name;
        EXPECT_EQ(f.doc.frameCount(), 6) << c.name;
        EXPECT_EQ(f.journal.UndoList().size(), 1u) << c.name;
    }
}
