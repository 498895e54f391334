// The open dialog in "Outline" with a file's frames in its preview, and the
// drag-and-drop dialog with dropped files read into its strip. Every file of
// the list gets its own thumbnail in place of its icon (a picture fitted to
// 96 pixels, the placeholder for a file that cannot be read). With
// TESSALY_SCREENSHOT_DIR set, both windows are also saved there as
// open-dialog.png and drag-drop.png (the pictures in docs/ are made this way).
#include "import/DropImport.h"
#include "import/PreviewReader.h"
#include "import/ui/DragDropForm.h"
#include "import/ui/FileBrowser.h"
#include "import/ui/OpenDialogForm.h"
#include "import/ui/PreviewStrip.h"
#include "support/DocumentFixture.h"
#include "support/FileContents.h"
#include "support/PlainGif.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Paints a slanting gradient with a pale ellipse on it, so that different spots have different
// colours and a thumbnail can be compared with its source point by point. The suffix of the name
// chooses the file format. A failed save returns an empty string.
QString writePicture(const QTemporaryDir& dir, const QString& name, QSize size, int hue)
{
    QImage picture(size, QImage::Format_RGB32);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor::fromHsv(hue, 170, 250));
    // The second hue lies 60 degrees on and wraps to stay in the range QColor accepts: 200 gives
    // 260, and 320 would give 20.
    shade.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 220, 150));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), shade);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.setPen(Qt::NoPen);
    // For a picture of 240 by 120 the ellipse starts at (72, 30) and measures 96 by 60.
    painter.drawEllipse(QRectF(size.width() * 0.3, size.height() * 0.25, size.width() * 0.4, size.height() * 0.5));
    painter.end();
    const QString path = dir.filePath(name);
    return picture.save(path) ? path : QString();
}

// Does nothing unless the environment variable is set, so an ordinary run writes no pictures.
// Pending events are handled first, to let outstanding layout and painting reach the grabbed
// image.
void saveScreenshot(QWidget& window, const char* name)
{
    const QByteArray dir = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    ASSERT_TRUE(window.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

} // namespace

TEST(ImportScreenshot, OutlineShowsEveryFilesThumbnailAndThePreviewItsFrames)
{
    QTemporaryDir dir;
    const QString wide = writePicture(dir, QStringLiteral("sunset.png"), {240, 120}, 20);
    const QString tall = writePicture(dir, QStringLiteral("tower.png"), {90, 200}, 200);
    writePicture(dir, QStringLiteral("sea.bmp"), {160, 120}, 180);
    writePicture(dir, QStringLiteral("meadow.jpg"), {300, 200}, 100);
    const QString gif = test::writePlainGif(dir.filePath(QStringLiteral("blink.gif")), 6, 120, 80);
    test::put(dir.filePath(QStringLiteral("broken.png")), "not a picture");

    AnimationDocument doc;
    UndoJournal journal;
    OpenDialogForm form(doc, journal);
    form.resize(1000, 720);
    form.prepare(OpenDialogForm::AddImageKind, dir.path());
    form.show();
    form.browser().setViewMode(FileBrowser::ViewMode::Outline);
    ASSERT_TRUE(test::waitUntil([&] { return form.browser().listedFiles().size() == 6; }))
        << form.browser().listedFiles().join(' ').toStdString();

    // Thumbnails come in the background; until then the file's icon shows.
    QAbstractItemView* list = form.browser().fileView();
    // Finds the row by its shown name. A null pixmap means that the row is missing or that its
    // decoration is still something other than a pixmap, which the wait below takes as "not ready
    // yet".
    auto thumbnailOf = [&](const QString& name) -> QPixmap {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex entry = list->model()->index(row, 0, list->rootIndex());
            if (entry.data(Qt::DisplayRole).toString() == name) {
                const QVariant decoration = entry.data(Qt::DecorationRole);
                return decoration.typeId() == QMetaType::QPixmap ? decoration.value<QPixmap>() : QPixmap();
            }
        }
        return {};
    };
    const QStringList names = form.browser().listedFiles();
    ASSERT_TRUE(test::waitUntil([&] {
        for (const QString& name : names)
            if (thumbnailOf(name).isNull())
                return false;
        return true;
    }));
    const QSize limit(FileBrowser::kOutlineThumbnail, FileBrowser::kOutlineThumbnail);
    // The longer side becomes 96 and the other follows: 240 by 120 shrinks by 0.4 to 96 by 48, 90
    // by 200 by 0.48 to 43 by 96 (43.2 rounded), and 120 by 80 by 0.8 to 96 by 64.
    EXPECT_EQ(thumbnailOf(QStringLiteral("sunset.png")).size(), QSize(96, 48));
    EXPECT_EQ(thumbnailOf(QStringLiteral("tower.png")).size(), QSize(43, 96));
    EXPECT_EQ(thumbnailOf(QStringLiteral("blink.gif")).size(), QSize(96, 64));
    EXPECT_EQ(thumbnailOf(QStringLiteral("broken.png")).toImage(), placeholderPicture(96))
        << "a file that cannot be read shows the placeholder";
    // expandedTo takes the larger value in each direction, so the result equals the limit just
    // when neither side exceeds it.
    for (const QString& name : names)
        EXPECT_TRUE(limit.expandedTo(thumbnailOf(name).size()) == limit) << name.toStdString();
    const QImage sunset = thumbnailOf(QStringLiteral("sunset.png")).toImage();
    // The thumbnail is the file's own picture (up to the smoothing of the scaling).
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
    };
    // 2.5 is 240 / 96, the way back from thumbnail to source: (48, 24) is compared with (120, 60).
    for (const QPoint at : {QPoint(10, 10), QPoint(48, 24), QPoint(85, 40)})
        EXPECT_TRUE(near(sunset.pixelColor(at), QImage(wide).pixelColor(at * 2.5))) << at.x();
    // Here the factor is about 2.08, which takes (21, 90) to roughly (44, 188); the tolerance
    // covers the small difference.
    EXPECT_TRUE(near(thumbnailOf(QStringLiteral("tower.png")).toImage().pixelColor(21, 90),
                     QImage(tall).pixelColor(45, 188)));

    // From here the six entries are the frames of blink.gif, no longer the six files of the
    // folder. The strip, the worker and the arrival of the entries are waited for in turn, so that
    // the screenshot shows a filled preview.
    form.setSelectedFiles({gif});
    ASSERT_TRUE(test::waitUntil([&] { return !form.previewStrip().isLoading(); }));
    form.previewReader().waitForIdle();
    ASSERT_TRUE(test::waitUntil([&] { return form.previewStrip().entryFiles().size() == 6; }));
    saveScreenshot(form, "open-dialog.png");
}

TEST(ImportScreenshot, DroppedFilesFillTheDragAndDropStrip)
{
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 4, 120, 80);
    doc.setCanvasSize(120, 80);
    FrameLoader loader(doc, journal);
    DropImport drop(doc, journal, loader);
    const QString gif = test::writePlainGif(dir.filePath(QStringLiteral("blink.gif")), 5, 120, 80);
    const QString png = writePicture(dir, QStringLiteral("sunset.png"), {240, 120}, 20);

    DragDropForm form;
    form.prepare(&drop, {gif, png});
    form.show();
    form.startLoading();
    ASSERT_TRUE(test::waitUntil([&] { return !form.isLoadingFiles(); }));
    // The numbers run on across the files: 0 to 4 are the GIF's frames and 5 is sunset.png.
    EXPECT_EQ(form.stripFrames(), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(form.failedFiles().isEmpty());
    EXPECT_EQ(doc.frameCount(), 4) << "nothing is added before OK";
    // One frame from each file, so the picture shows a selection that spans both.
    form.selectFrames({1, 5});
    saveScreenshot(form, "drag-drop.png");
    form.btnCancelClick();
}
