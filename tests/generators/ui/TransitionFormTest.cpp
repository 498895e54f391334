// The transition dialog: create, play, OK and Cancel on a document, the end
// picture sources and their messages.
#include "document/AnimationDocument.h"
#include "generators/ui/TransitionForm.h"
#include "support/DocumentFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Takes the transition dialog from Create through Play and Stop to OK or Close, on a document of
// three 8 by 6 pictures with frame 1 current. Create fills the preview, OK moves it into the
// document as one undo step, and both ways of closing empty it. The remaining tests change where
// the end picture comes from: the next frame, a picked frame or a loaded file. That choice decides
// the length of the run and whether it goes in before or after the current frame.
struct Fixture {
    AnimationDocument doc;
    UndoJournal journal;
    test::ScriptedDialogs dialogs;
    TransitionForm form;
    Fixture()
    {
        journal.attach(&doc);
        test::fillDocument(doc, 3, 8, 6);
        doc.setCurrentIndex(1);
        doc.loadFrameLayer(1);
        form.setDialogs(&dialogs);
        form.prepare({doc, journal}, false);
    }
    template <class W>
    W* child(const char* name) { return form.findChild<W*>(QLatin1String(name)); }
    void click(const char* name) { child<QAbstractButton>(name)->click(); }
};

} // namespace

TEST(TransitionForm, CreateThenOkInsertsTheRunAsOneStep)
{
    Fixture f;
    EXPECT_FALSE(f.child<QPushButton>("btnOK")->isEnabled()) << "nothing to insert before Create animation";
    EXPECT_EQ(f.form.selectedTransitionEffect(), 1) << "Cross Fade first";
    f.form.setSelectedTransitionEffect(5);
    f.child<QSlider>("spSmoothTrack")->setValue(10);
    f.child<QSpinBox>("seDelay")->setValue(6);
    f.click("spCreateTransitionButton");
    // Without an end picture the run is one longer than the smoothness: 10 + 1.
    ASSERT_EQ(f.form.preview().size(), 11u);
    // The delay box counts hundredths of a second and the preview milliseconds, so 6 becomes 60.
    EXPECT_EQ(f.form.preview().front().delayMs, 60);

    f.click("btnPlay");
    EXPECT_TRUE(f.form.isPlaying());
    EXPECT_TRUE(f.child<QPushButton>("btnStop")->isEnabled());
    f.click("btnStop");
    EXPECT_FALSE(f.form.isPlaying());

    f.click("btnOK");
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
    EXPECT_EQ(f.doc.frameCount(), 3 + 11);
    ASSERT_EQ(f.journal.UndoList().size(), 1u);
    EXPECT_EQ(f.journal.UndoList().back()->fidx, 1);
    // The run lies at indexes 1 to 11, so index 5 is one of its pictures and carries the typed
    // delay unchanged.
    EXPECT_EQ(f.doc.params(5).GIF_DelayTime, 6);
    EXPECT_TRUE(f.form.preview().empty());
    ASSERT_TRUE(f.journal.Undo().isEmpty());
    EXPECT_EQ(f.doc.frameCount(), 3);
}

TEST(TransitionForm, CancelAfterCreateChangesNothing)
{
    Fixture f;
    f.click("spCreateTransitionButton");
    f.click("btnClose");
    EXPECT_EQ(f.form.result(), QDialog::Rejected);
    EXPECT_EQ(f.doc.frameCount(), 3);
    EXPECT_TRUE(f.journal.UndoList().empty());
    EXPECT_TRUE(f.form.preview().empty());
}

TEST(TransitionForm, AdjacentFrameMissingFromTheLastFrame)
{
    Fixture f;
    f.doc.setCurrentIndex(2);
    f.doc.loadFrameLayer(2);
    // The fixture prepared the form on frame 1, so it is prepared again now that the last frame is
    // current.
    f.form.prepare({f.doc, f.journal}, false);
    f.click("spUseMultiFramesCheck");
    EXPECT_EQ(f.dialogs.errors, QStringList{QStringLiteral("Missing the next frame from initial one!")});
    // Create then builds the one-picture run from black.
    f.click("spCreateTransitionButton");
    // The default smoothness of 20 plus one; a run with an end picture would have 22.
    EXPECT_EQ(f.form.preview().size(), 21u);
}

TEST(TransitionForm, OtherFrameAndLoadedPictureAsTheEnd)
{
    Fixture f;
    f.click("spUseMultiFramesCheck");
    ASSERT_TRUE(f.dialogs.errors.isEmpty());
    f.click("spMultiCustomFrameCheck");
    // The form is never shown, so isVisible would be false throughout. isVisibleTo asks whether
    // the panel would appear together with the form.
    EXPECT_TRUE(f.child<QWidget>("EffectsPanel")->isVisibleTo(&f.form));
    f.click("spAddImageOKButton");
    EXPECT_FALSE(f.child<QWidget>("EffectsPanel")->isVisibleTo(&f.form));
    f.click("spCreateTransitionButton");
    ASSERT_EQ(f.form.preview().size(), 22u);
    // Images of different formats do not compare equal, so the document's picture is first brought
    // to the format of the preview.
    EXPECT_EQ(f.form.preview().back().picture, f.doc.picture(1).convertToFormat(QImage::Format_ARGB32))
        << "the picker starts on the current frame";

    // Same width, another height: the size message, then the picture is fitted.
    QTemporaryDir dir;
    QImage picture(8, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The scripted file dialog answers with this name, so it must be set, and the file written,
    // before the click that asks for it.
    f.dialogs.openName = dir.filePath(QStringLiteral("end.png"));
    ASSERT_TRUE(picture.save(f.dialogs.openName));
    f.click("spMultiCustomImageCheck");
    ASSERT_EQ(f.dialogs.errors.size(), 1);
    EXPECT_TRUE(f.dialogs.errors.front().startsWith(
        QStringLiteral("The size of the image does not match the size of the animation!")));
    f.click("spCreateTransitionButton");
    EXPECT_EQ(f.form.preview().back().picture.size(), QSize(8, 6));
    f.click("btnOK");
    EXPECT_EQ(f.doc.frameCount(), 3 + 22);
    // The current frame is 1, so the run starts at 1 + 1 = 2.
    EXPECT_EQ(f.journal.UndoList().back()->fidx, 2) << "multi mode inserts after the current frame";
}
