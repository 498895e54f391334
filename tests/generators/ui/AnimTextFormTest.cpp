// The animated-text dialog: OK and Cancel after a preview, the empty text,
// the pasting rules of its editor, the size box, and the position dialog.
#include "document/AnimationDocument.h"
#include "editor/ui/CheckerBrush.h"
#include "generators/animtext/AnimTextEffects.h"
#include "generators/transitions/TransitionEffects.h"
#include "generators/ui/AnimTextForm.h"
#include "generators/ui/RichTextEditor.h"
#include "generators/ui/TextPositionForm.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"
#include "undo/UndoJournal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QLineEdit>
#include <QTest>
#include <QLabel>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Works the animated-text dialog, its editor and its position dialog through their widgets, then
// checks the document, the undo journal and the reported errors. Fixture supplies a three-frame
// document with frame 1 current, an attached journal and scripted dialogs that record errors and
// answer child dialogs. The form is its last member, so it is destroyed while the objects it was
// given still exist. Widgets are found by object name, which makes those names part of what the
// tests rely on. The pasting and position tests build their editor or form directly, without a
// document.
struct Fixture {
    AnimationDocument doc;
    UndoJournal journal;
    test::ScriptedDialogs dialogs;
    AnimTextForm form;
    Fixture()
    {
        journal.attach(&doc);
        test::fillDocument(doc, 3, 64, 40);
        doc.setCurrentIndex(1);
        doc.loadFrameLayer(1);
        form.setDialogs(&dialogs);
        // Comes after the document is filled and frame 1 is current, since the run is inserted
        // before the current frame.
        form.prepare({doc, journal}, false);
    }
    // Object name and widget type must both match: findChild returns null otherwise, and callers
    // use the result unchecked.
    template <class W>
    W* child(const char* name) { return form.findChild<W*>(QLatin1String(name)); }
    // QAbstractButton covers push buttons and tool buttons alike. click() does nothing on a
    // disabled button, so a test also fails when the button was not enabled.
    void click(const char* name) { child<QAbstractButton>(name)->click(); }
};

// Every character format of the editor's text, fragment by fragment.
QList<QTextCharFormat> fragmentFormats(const QTextDocument& document)
{
    QList<QTextCharFormat> formats;
    // A fragment is a run of characters sharing one format, so a block with mixed formats gives
    // several entries and an empty block gives none.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    return formats;
}

} // namespace

TEST(AnimTextForm, OkInsertsTheRunBeforeTheCurrentFrameAsOneStep)
{
    Fixture f;
    EXPECT_EQ(f.child<QComboBox>("cmbTransition1Show")->currentText(), QStringLiteral("Cross Fade"));
    EXPECT_EQ(f.child<QComboBox>("cmbTransition1Hide")->currentText(), QStringLiteral("No"));
    EXPECT_EQ(f.child<QComboBox>("cmbTransitionTime1")->currentText(), QStringLiteral("3 sec"));
    EXPECT_EQ(f.child<QComboBox>("cmbTransition1Show")->count(), 1 + 151);
    EXPECT_EQ(f.form.editor()->toPlainText(), QStringLiteral("Enter your text"));
    EXPECT_FALSE(f.form.textPicture().isNull()) << "the hint is drawn on show";

    f.child<QComboBox>("cmbTransition1Hide")->setCurrentIndex(animtext::animTextEffectEntry(1));
    // Different values for showing and hiding, so that a mix-up of the two bars would move the
    // text picture away from index 12.
    f.child<QSlider>("spSmoothTrack")->setValue(10);
    f.child<QSlider>("spSmoothTrack2")->setValue(12);
    f.child<QComboBox>("cmbTransitionTime1")->setCurrentIndex(1); // 1 sec
    f.child<QCheckBox>("chkobjSoftShadow1")->setChecked(true);
    f.click("btnOK");
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
    EXPECT_TRUE(f.dialogs.errors.isEmpty()) << f.dialogs.errors.join('|').toStdString();
    // The frame, 10 showing pictures, the text, 12 hiding pictures.
    ASSERT_EQ(f.doc.frameCount(), 3 + 24);
    // The run starts at index 1: the frame is 1, the showing pictures are 2 to 11, the text is 12
    // and the hiding pictures are 13 to 24. GIF delays count hundredths of a second, so 1 sec is
    // 100.
    EXPECT_EQ(f.doc.params(12).GIF_DelayTime, 100);
    EXPECT_EQ(f.doc.params(24).GIF_DelayTime, 4);
    EXPECT_EQ(f.doc.params(25).FileName, QStringLiteral("f1")) << "the current frame follows the run";
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    // The step carries the index where the run went in, which is the frame that was current when
    // OK was pressed.
    EXPECT_EQ(f.journal.UndoList().back()->fidx, 1);

    // Closing returns the smoothness bars and the shadow to their defaults;
    // the effects and the time stay.
    EXPECT_EQ(f.child<QSlider>("spSmoothTrack")->value(), 20);
    EXPECT_EQ(f.child<QSlider>("spSmoothTrack2")->value(), 20);
    EXPECT_FALSE(f.child<QCheckBox>("chkobjSoftShadow1")->isChecked());
    EXPECT_EQ(f.child<QComboBox>("cmbTransitionTime1")->currentIndex(), 1);

    // One Undo has to take out all 24 inserted frames, as they were recorded as a single step.
    ASSERT_TRUE(f.journal.Undo().isEmpty());
    EXPECT_EQ(test::frameOrder(f.doc), (QList<int>{0, 1, 2}));
}

TEST(AnimTextForm, CancelAfterViewAnimationChangesNothing)
{
    Fixture f;
    // QImage is copied on write, so this keeps the old pixels even if the document's picture were
    // changed later.
    const QImage current = f.doc.picture(1);
    f.click("spCreateTransitionButton3");
    // With the smoothness at its default of 20 and no hiding effect: the frame, 20 showing
    // pictures and the text make 22, and the background that closes the loop is the 23rd.
    ASSERT_EQ(f.form.preview().size(), 23u);
    EXPECT_TRUE(f.form.isPlaying());
    EXPECT_EQ(f.form.preview().back().delayMs, 40) << "the looping preview passes its background quickly";
    // Pressed while the preview is still playing, so Cancel has to stop the playback and drop the
    // pictures as well as close.
    f.click("btnCancel");
    EXPECT_EQ(f.form.result(), QDialog::Rejected);
    EXPECT_FALSE(f.form.isPlaying());
    EXPECT_TRUE(f.form.preview().empty());
    EXPECT_EQ(f.doc.frameCount(), 3);
    EXPECT_EQ(f.doc.picture(1), current);
    EXPECT_TRUE(f.journal.UndoList().empty());
}

TEST(AnimTextForm, EmptyTextSaysSoAndInsertsNothing)
{
    Fixture f;
    f.form.editor()->clear();
    f.click("spCreateTransitionButton3");
    f.click("btnOK");
    // One message from the preview button and one from OK: both check the text for themselves.
    EXPECT_EQ(f.dialogs.errors,
              (QStringList{QStringLiteral("Enter text for animation!"), QStringLiteral("Enter text for animation!")}));
    EXPECT_TRUE(f.form.preview().empty());
    EXPECT_EQ(f.doc.frameCount(), 3);
    EXPECT_TRUE(f.journal.UndoList().empty());
}

TEST(AnimTextForm, PastedRichTextKeepsOnlyTextAndCharacterFormats)
{
    RichTextEditor editor;
    QMimeData data;
    data.setHtml(QStringLiteral(
        "<p align=\"center\"><b style=\"color:#ff0000\">Red</b> "
        "<img src=\"file:///etc/hostname\" width=\"40\" height=\"40\"> "
        "<a href=\"https://example.org/\">link</a></p><p><i>two</i></p>"));
    // A picture is offered beside the HTML, so the test also shows that the text is taken when
    // both are present.
    data.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QMimeData pictureOnly;
    pictureOnly.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(editor.canInsertFromMimeData(&pictureOnly)) << "a picture alone is not pasted";

    editor.insertFromMimeData(&data);
    // The two blanks in a row stood on either side of the dropped image. The paragraph break comes
    // back as a newline.
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Red  link\ntwo"));
    bool sawBoldRed = false, sawItalic = false;
    // The image and link checks must hold for all fragments, while bold red and italic need to
    // turn up in just one, hence the two flags.
    for (const QTextCharFormat& format : fragmentFormats(*editor.document())) {
        EXPECT_FALSE(format.isImageFormat());
        EXPECT_FALSE(format.isAnchor());
        EXPECT_TRUE(format.anchorHref().isEmpty());
        sawBoldRed = sawBoldRed || (format.fontWeight() == QFont::Bold && format.foreground().color() == Qt::red);
        sawItalic = sawItalic || format.fontItalic();
    }
    EXPECT_TRUE(sawBoldRed);
    EXPECT_TRUE(sawItalic);
    // Alignment is a set of flags, so the horizontal centre bit is masked out before it is
    // compared.
    EXPECT_NE(editor.document()->begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter)
        << "paragraph layout is not pasted";
    // Searching the HTML as well catches an image or address kept somewhere other than in a
    // fragment's format.
    EXPECT_FALSE(editor.toHtml().contains(QLatin1String("img")));
    EXPECT_FALSE(editor.toHtml().contains(QLatin1String("example.org")));
}

TEST(AnimTextForm, SizeBoxAppliesOnlyPositiveSizes)
{
    Fixture f;
    // The size goes to the selected characters; with nothing selected the existing text would have
    // no reason to change.
    f.form.editor()->selectAll();
    QComboBox* size = f.child<QComboBox>("FontSize1");
    // charFormat() describes the character before the cursor, so position 1 reads the first
    // letter. The point size is a floating-point value and is rounded for the comparison.
    const auto sizeOfText = [&f] {
        QTextCursor cursor(f.form.editor()->document());
        cursor.setPosition(1);
        return qRound(cursor.charFormat().fontPointSize());
    };
    size->setEditText(QStringLiteral("30"));
    EXPECT_EQ(sizeOfText(), 30);
    size->setEditText(QStringLiteral("0"));
    EXPECT_EQ(sizeOfText(), 30) << "not greater than 0: ignored";
    // 2147483648 is 2 to the power of 31, one more than a signed 32-bit int can hold.
    size->setEditText(QStringLiteral("2147483648"));
    EXPECT_EQ(sizeOfText(), 30) << "too large: ignored";
    size->setEditText(QString());
    EXPECT_EQ(size->currentText(), QStringLiteral("1")) << "an emptied box becomes 1";
    EXPECT_EQ(sizeOfText(), 1);
}

TEST(AnimTextForm, EnterInTheSizeBoxOpensNothingAndEnterElsewhereIsOk)
{
    Fixture f;
    int dialogs = 0;
    // Counts the dialogs opened and rejects them at once, so an unexpected one shows up in the
    // count and does not block the test.
    f.dialogs.onDialog = [&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    };
    f.form.show();
    QComboBox* size = f.child<QComboBox>("FontSize1");
    size->lineEdit()->setFocus();
    // With the old size selected, the typed digits replace it; otherwise 24 would be added to what
    // is there.
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("24"));
    // An Enter that reaches a QDialog clicks its default button, so the size box has to use the
    // key up itself.
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialogs, 0) << "the text origin dialog does not open";
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_EQ(f.doc.frameCount(), 3);
    EXPECT_EQ(size->currentText(), QStringLiteral("24"));

    f.child<QPushButton>("spTextChangePositionButton")->setFocus();
    // A focused auto-default button normally takes Enter in a QDialog. This one would open the
    // position dialog and raise the count.
    QTest::keyClick(f.child<QPushButton>("spTextChangePositionButton"), Qt::Key_Return);
    EXPECT_EQ(dialogs, 0) << "Enter is OK, not the focused button";
    EXPECT_GT(f.doc.frameCount(), 3) << "OK inserted the text";
}

TEST(TextPositionForm, ArrowsMoveByOnePixelWithinTheLimits)
{
    TextPositionForm form;
    animtext::AnimTextOptions options;
    options.html = QStringLiteral("Hi");
    // One pixel short of both limits: the first click right reaches 3000 and the second has no
    // effect. Up lowers y, so -2999 stops at -3000 in the same way.
    options.origin = QPoint(2999, -2999);
    form.setPreviewTransitionPosition(QImage(50, 30, QImage::Format_RGB32), options);
    const auto click = [&form](const char* name) { form.findChild<QToolButton*>(QLatin1String(name))->click(); };
    click("spMoveTextRight");
    click("spMoveTextRight");
    click("spMoveTextUp");
    click("spMoveTextUp");
    EXPECT_EQ(form.textOrigin(), QPoint(3000, -3000)) << "the spin boxes' limits stop the text";
    // One click back gives 2999 at once, so the click beyond the limit was not stored up.
    click("spMoveTextLeft");
    click("spMoveTextDown");
    EXPECT_EQ(form.textOrigin(), QPoint(2999, -2999));
    // Typing x must leave y where the arrows put it.
    form.findChild<QSpinBox*>(QStringLiteral("objPositionEdit1"))->setValue(5);
    EXPECT_EQ(form.textOrigin(), QPoint(5, -2999));
}

TEST(TextPositionForm, SeeThroughPixelsShowTheChecker)
{
    TextPositionForm form;
    animtext::AnimTextOptions options;
    options.html = QStringLiteral("Hi");
    // Places the text away from the two pixels sampled below, which lie near the top left corner.
    options.origin = QPoint(30, 20);
    QImage background(50, 30, QImage::Format_ARGB32);
    background.fill(qRgba(255, 0, 255, 0)); // see-through, hiding magenta
    form.setPreviewTransitionPosition(background, options);
    const QImage shown = form.findChild<QLabel*>(QStringLiteral("PreviewImage"))->pixmap().toImage();
    // Setting the alpha bits makes the comparison depend on colour alone, whatever alpha the
    // pixmap's image reports. The samples are 8 pixels apart in one row and must fall in squares
    // of different colour, so a change of the checker's square size can affect them.
    const QRgb corner = shown.pixel(2, 2) | 0xFF000000u, next = shown.pixel(10, 2) | 0xFF000000u;
    EXPECT_NE(corner, qRgb(255, 0, 255)) << "not the hidden colour";
    EXPECT_TRUE((corner == kCheckerGrey || corner == 0xFFFFFFFFu) && (next == kCheckerGrey || next == 0xFFFFFFFFu));
    EXPECT_NE(corner, next) << "two squares of the checker";
}

TEST(AnimTextForm, TextOriginComesFromThePositionDialog)
{
    Fixture f;
    // Plays the user: moves the text by (7, 9) and accepts. Any other kind of dialog is rejected,
    // which would leave the origin unchanged and fail the test.
    f.dialogs.onDialog = [](QDialog& dialog) {
        auto* position = qobject_cast<TextPositionForm*>(&dialog);
        if (!position)
            return int(QDialog::Rejected);
        position->moveText(QPoint(7, 9));
        return int(QDialog::Accepted);
    };
    f.click("spTextChangePositionButton");
    EXPECT_EQ(f.form.textOrigin(), QPoint(7, 9));
    // The origin has to reach options() too, not just the form's own accessor.
    EXPECT_EQ(f.form.options().origin, QPoint(7, 9));
}
