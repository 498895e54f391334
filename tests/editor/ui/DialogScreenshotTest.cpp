// The Size page in frame mode and the colour adjustment dialog as a user
// sees them: every shown control must fit inside its fixed-size dialog. With
// TESSALY_SCREENSHOT_DIR set, both are also saved there as size-page.png and
// color-effects.png (the pictures in docs/ are made this way under Xvfb).
#include "document/AnimationDocument.h"
#include "editor/ui/ColorEffectsDialog.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "editor/ui/dialogs/SizePage.h"
#include "support/DocumentFixture.h"
#include "undo/UndoJournal.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Names the shown controls of `top` that reach beyond its edges.
QStringList controlsOutside(QWidget* top)
{
    QStringList outside;
    // The search is recursive, so controls nested in group boxes and tab pages are found too.
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // Plain containers are passed over. Just widgets of these five kinds are measured,
        // subclasses included.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                             || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w)
                             || qobject_cast<QLabel*>(w);
        // Controls on a tab page that isn't current count as hidden and are skipped, so a caller
        // has to switch to each page it wants checked.
        if (!control || !w->isVisibleTo(top))
            continue;
        // A nested control's position is relative to its parent, so it is mapped to the top widget
        // before the comparison. A control must fit completely: one pixel over an edge is
        // reported.
        const QRect area(w->mapTo(top, QPoint(0, 0)), w->size());
        if (!top->rect().contains(area))
            outside.append(QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName()));
    }
    return outside;
}

void saveScreenshot(QWidget* widget, const char* name)
{
    // An unset or empty variable means nothing is written. The directory must already exist,
    // because save() doesn't create it.
    const QByteArray dir = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // A failed assertion returns from this helper and marks the test failed, but the calling
        // test runs on.
        ASSERT_TRUE(widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
    }
}

// A picture with smooth and sharp parts, so colour changes show.
QImage samplePicture()
{
    QImage picture(320, 240, QImage::Format_RGB888);
    // Hue runs across the whole width, from 0 at x = 0 to 319 * 359 / 319 = 359 at the right edge.
    // Downwards saturation goes from 90 to 210 and value from 150 to 229, all within the ranges
    // fromHsv accepts.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromHsv(x * 359 / 319, 90 + y * 120 / 239, 150 + y / 3));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 60), 4));
    painter.setBrush(QColor(240, 200, 60));
    painter.drawEllipse(QPointF(110, 120), 60, 60);
    painter.setBrush(QColor(60, 120, 200));
    painter.drawRect(190, 60, 90, 120);
    return picture;
}

} // namespace

TEST(DialogScreenshot, FrameSizePageFitsItsDialog)
{
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    test::fillDocument(doc, 3, 320, 240);
    doc.setCanvasSize(320, 240);
    // Declared last, so the form is destroyed before the journal and the document it was given.
    InterfaceForm form(doc, journal);
    form.resize(1100, 700);
    form.show();
    form.EnableDisableTabs(true);
    QApplication::processEvents();

    bool shown = false;
    // The runner stands in for the dialog's modal loop and is called while the button click
    // further down is still in progress. What a user would do in the dialog therefore has to
    // happen inside it.
    form.operationDialogs().dialog().setModalRunner([&](ExtDialogsForm& d) {
        shown = true;
        QApplication::processEvents();
        SizePage* page = d.sizePage();
        page->widthPixels()->setValue(480);
        page->filterBox()->setCurrentText(QStringLiteral("Lanczos3"));
        // The height follows the width in the picture's proportions: 480 * 240 / 320 = 360.
        EXPECT_EQ(page->heightPixels()->value(), 360);
        EXPECT_TRUE(page->leftBox()->isVisible()) << "frame mode shows the position";
        EXPECT_EQ(controlsOutside(&d), QStringList());
        saveScreenshot(&d, "size-page.png");
        // OK comes last, so the measuring and the screenshot are done while the dialog is still
        // open.
        page->okButton()->click();
    });
    auto* change = form.findChild<QPushButton*>(QStringLiteral("btnChangeFrameSize"));
    ASSERT_NE(change, nullptr);
    change->click();
    // Without this, a runner that was never called would skip the expectations inside it and the
    // test could still pass.
    ASSERT_TRUE(shown);
    EXPECT_EQ(doc.picture(0).size(), QSize(480, 360));
}

TEST(DialogScreenshot, ColorEffectsDialogFitsAndPreviewsTheAdjustment)
{
    const QImage picture = samplePicture();
    ColorEffectsDialog dialog(picture);
    dialog.show();
    QApplication::processEvents();
    // QImage shares its data until one side is written, so this copy keeps the old pixels when the
    // preview changes.
    const QImage before = dialog.previewPicture();
    effects::ColorAdjustments values;
    values.contrast = 15;
    values.hsvSaturation = 45;
    values.hsvHue = 20;
    dialog.setAdjustments(values);
    dialog.pages()->setCurrentIndex(1);
    QApplication::processEvents();

    // The preview only has to change, while the adjusted picture must equal the effect applied to
    // the original, pixel for pixel.
    EXPECT_NE(dialog.previewPicture(), before);
    EXPECT_EQ(dialog.adjustedPicture(), effects::adjustColors(picture, values));
    // controlsOutside() skips pages that aren't current, so each is brought to the front and laid
    // out before it is measured.
    for (int i = 0; i < dialog.pages()->count(); ++i) {
        dialog.pages()->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(controlsOutside(&dialog), QStringList()) << "page " << i;
    }
    // The loop ends on the last page, so page 1 is selected again for the screenshot.
    dialog.pages()->setCurrentIndex(1);
    QApplication::processEvents();
    saveScreenshot(&dialog, "color-effects.png");
}
