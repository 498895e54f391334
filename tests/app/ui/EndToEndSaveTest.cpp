// A user's way through the main window: open a GIF that another program
// wrote, add a PNG, Save As, and read the file back.
#include "app/ui/MainForm.h"
#include "editor/ui/InterfaceForm.h"
#include "import/ui/OpenDialogForm.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

gif::GifModel readGif(const QString& path)
{
    gif::GifReadResult read = gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
    EXPECT_FALSE(read.error) << read.error.message;
    return std::move(read.model);
}

} // namespace

TEST(EndToEnd, OpenForeignGifAddPngSaveAsAndReadBack)
{
    QTemporaryDir dir;
    // Three frames of 40 x 30 written by ImageMagick: delays 20, 50, 100,
    // disposals none, background, none; frame 2 has see-through parts; its
    // looping extension holds the count 2.
    const QString original = dir.filePath(QStringLiteral("foreign.gif"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALY_TEST_DATA "/made-by-another-tool.gif"), original));
    const QString png = dir.filePath(QStringLiteral("dot.png"));
    QImage dot(20, 30, QImage::Format_RGB32);
    dot.fill(QColor(0, 128, 255));
    ASSERT_TRUE(dot.save(png));

    MainForm form(dir.path());
    auto owned = std::make_unique<test::ScriptedDialogs>();
    test::ScriptedDialogs& dialogs = *owned;
    form.setUserDialogs(std::move(owned));
    form.show();

    ASSERT_TRUE(form.menuOpenClick());
    ASSERT_EQ(form.formContainer()->currentWidget(), form.openDialogForm());
    form.openDialogForm()->setFolder(dir.path());
    form.openDialogForm()->setSelectedFiles({original});
    form.openDialogForm()->btnOpenFileClick();
    ASSERT_EQ(form.formContainer()->currentWidget(), form.interfaceForm());
    ASSERT_EQ(form.document().frameCount(), 3);
    EXPECT_EQ(form.caption(), QStringLiteral("foreign.gif"));

    ASSERT_TRUE(form.menuAddImageClick());
    form.openDialogForm()->setSelectedFiles({png});
    ASSERT_EQ(form.openDialogForm()->selectedFiles(), QStringList{png});
    form.openDialogForm()->btnOpenFileClick();
    ASSERT_EQ(form.document().frameCount(), 4);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

    const QString saved = dir.filePath(QStringLiteral("saved.gif"));
    dialogs.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    dialogs.saveNames = {saved};
    ASSERT_TRUE(form.menuSaveAsClick());

    const gif::GifModel before = readGif(original);
    const gif::GifModel after = readGif(saved);
    ASSERT_EQ(after.frames.size(), 4u);
    ASSERT_TRUE(after.loop.has_value());
    EXPECT_EQ(after.loop->count, 2);
    const int delays[] = {20, 50, 100, 100}; // the PNG times like the frame before it
    const int disposals[] = {1, 2, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(after.frames[i].control.has_value()) << i;
        EXPECT_EQ(after.frames[i].control->delay, delays[i]) << i;
        EXPECT_EQ(after.frames[i].control->disposal, disposals[i]) << i;
    }

    // The three original frames look the same, see-through parts included.
    const std::vector<gif::RgbaImage> shownBefore = gif::compositeAll(before);
    const std::vector<gif::RgbaImage> shownAfter = gif::compositeAll(after);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(shownBefore[i].pixels, shownAfter[i].pixels) << "frame " << i;
    // The PNG is fitted to 40 x 30 and centred: its colour in the middle,
    // see-through at the sides.
    const gif::RgbaImage& last = shownAfter[3];
    auto pixel = [&](int x, int y) { return &last.pixels[4 * (size_t(y) * size_t(last.width) + size_t(x))]; };
    EXPECT_EQ(pixel(20, 15)[0], 0);
    EXPECT_EQ(pixel(20, 15)[2], 255);
    EXPECT_EQ(pixel(20, 15)[3], 255);
    EXPECT_NE(pixel(2, 15)[2], 255) << "the border shows what is under it, not the PNG";

    EXPECT_TRUE(form.document().params(0).FileName == saved);
    EXPECT_TRUE(form.undoJournal().UndoList().empty());
}
