// The import dialog on clips written at test time: a clip that cannot be
// read keeps the dialog idle, the marked range becomes the document, and a
// cancelled extraction leaves the old document and its journal.
#include "generators/ui/ImportVideoForm.h"

#include "document/AnimationDocument.h"
#include "generators/VideoPlayer.h"
#include "support/DocumentFixture.h"
#include "support/TestClips.h"
#include "support/WaitUntil.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Opens clips written into a temporary folder, marks a range in the video import dialog and checks
// whether the document is replaced or left alone. The fixture starts with three frames and one
// undo step, and collects errors and questions in lists where a user would see messages. A test
// usually goes from openClip() through goTo() and the start and end marks to btnCreateGIFClick().
// Pictures and extracted frames arrive later, so a test waits for the player, the dialog's result
// or extractionEnded before it checks them.
struct ImportVideoFormTest : ::testing::Test {
    QTemporaryDir dir;
    AnimationDocument doc;
    UndoJournal journal;
    ImportVideoForm form;
    QStringList errors;
    QStringList questions;
    // The reply to the dialog's questions. It is read when a question is asked, so a test can
    // change it after the fixture is built.
    bool answer = true;

    ImportVideoFormTest()
    {
        journal.attach(&doc);
        test::fillDocument(doc, 3);
        // A step planted beforehand makes both outcomes visible: it must survive a failed or
        // cancelled import and be gone after a successful one.
        journal.AddUndoStep(0, QStringLiteral("FrameInfo"), 1);
        form.setTarget(&doc, &journal);
        form.setErrorReporter([this](const QString& text) { errors.append(text); });
        form.setQuestion([this](const QString& text) {
            questions.append(text);
            return answer;
        });
    }
    template <typename T> T* child(const char* name) { return form.findChild<T*>(QLatin1String(name)); }
    // The file name is fixed, so a second call in one test would write over the first clip. The
    // check inside is an EXPECT because ASSERT cannot be used in a function that returns a value.
    QString clip(int frames, int width = 64, int height = 48)
    {
        const QString path = dir.filePath("clip.avi");
        EXPECT_TRUE(test::writeTestClip(path, frames, 25, width, height));
        return path;
    }
    // Moves the position bar as a drag does and waits for the picture there.
    void goTo(int frame)
    {
        QSlider* bar = child<QSlider>("TrackBar1");
        // The signals are emitted by hand because setValue() alone does not report a press or a
        // release.
        emit bar->sliderPressed();
        bar->setValue(frame);
        emit bar->sliderReleased();
        // No request is pending once the picture has arrived. A failed ASSERT leaves goTo() but
        // not the test that called it.
        ASSERT_TRUE(test::waitUntil([&] { return form.player().pending() == 0; }));
        EXPECT_EQ(form.position(), frame);
    }
    void expectOldDocument()
    {
        EXPECT_EQ(doc.frameCount(), 3);
        EXPECT_EQ(test::frameOrder(doc), (QList<int>{0, 1, 2}));
        EXPECT_EQ(journal.UndoList().size(), 1u);
    }
};

TEST_F(ImportVideoFormTest, AnUnreadableFileIsReportedAndTheDialogStaysIdle)
{
    const QString path = dir.filePath("not-a-clip.avi");
    {
        // The inner block closes the file, so its bytes are on disk before the dialog opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2000, 'z'));
    }
    EXPECT_FALSE(form.openClip(path));
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QLatin1String("File open error: "))) << errors[0].toStdString();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_FALSE(child<QPushButton>("btnCreateGIF")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnStart")->isEnabled());
    EXPECT_FALSE(child<QSlider>("TrackBar1")->isEnabled());
    expectOldDocument();
}

TEST_F(ImportVideoFormTest, TheMarkedRangeReplacesTheDocument)
{
    ASSERT_TRUE(form.openClip(clip(50, 640, 360)));
    EXPECT_EQ(child<QLabel>("lbOriginalSize")->text(), QStringLiteral("Original size: 640 x 360"));
    // The proposed size keeps the clip's shape: 400 x 360 / 640 = 225.
    EXPECT_EQ(form.outputSize(), QSize(400, 225));
    // Frames count from 0 to 49, but the bar runs to 50, one place past the last frame.
    EXPECT_EQ(child<QSlider>("TrackBar1")->maximum(), 50);
    // openClip() can return before the first picture is there, so its arrival is waited for.
    ASSERT_TRUE(test::waitUntil([&] { return !child<QLabel>("PlayerArea")->pixmap().isNull(); }));

    // The aspect ratio follows a typed width; a width above the clip's is refused.
    child<QSpinBox>("spWidthEdit")->setValue(64);
    // 64 x 360 / 640 = 36.
    EXPECT_EQ(form.outputSize(), QSize(64, 36));
    // 700 is more than the clip's 640, so the dialog reports it and falls back to the full size of
    // the clip.
    child<QSpinBox>("spWidthEdit")->setValue(700);
    EXPECT_EQ(errors, QStringList{"The animation cannot be larger than the video (640 x 360)."});
    EXPECT_EQ(form.outputSize(), QSize(640, 360));
    // Back to the small size, which the extracted pictures are measured against below.
    child<QSpinBox>("spWidthEdit")->setValue(64);

    goTo(10);
    form.btnStartClick();
    // An end at 5 lies before the start at 10. The mark is refused, the end stays unset at -1 and
    // the button stays disabled.
    goTo(5);
    form.btnEndClick();
    EXPECT_EQ(errors.last(), QStringLiteral("End frame should be higher then start one!"));
    EXPECT_EQ(form.endFrame(), -1);
    EXPECT_FALSE(child<QPushButton>("btnCreateGIF")->isEnabled());
    goTo(20);
    form.btnEndClick();
    EXPECT_EQ(child<QLineEdit>("edStartFrame")->text(), QStringLiteral("10"));
    EXPECT_EQ(child<QLineEdit>("edEndFrame")->text(), QStringLiteral("20"));
    // Both marked frames belong to the range: 20 - 10 + 1 = 11.
    EXPECT_EQ(child<QLineEdit>("edTotalFrames")->text(), QStringLiteral("11"));
    ASSERT_TRUE(child<QPushButton>("btnCreateGIF")->isEnabled());

    form.btnCreateGIFClick();
    // Extraction finishes some time after the click; Accepted is the sign that the document has
    // been replaced.
    ASSERT_TRUE(test::waitUntil([&] { return form.result() == QDialog::Accepted; }, 20000));
    ASSERT_EQ(doc.frameCount(), 11);
    // At 25 frames a second a frame lasts 0.04 seconds, which is 4 in the hundredths that GIF
    // uses.
    EXPECT_EQ(doc.params(0).GIF_DelayTime, 4);
    EXPECT_EQ(doc.params(10).GIF_Action, DisposalBackground);
    EXPECT_EQ(doc.picture(0).size(), QSize(64, 36));
    // The grey identifies the source frame: picture 0 must be clip frame 10, the start mark. The
    // tolerance leaves room for compression and scaling.
    EXPECT_NEAR(qGray(doc.picture(0).pixel(30, 18)), test::greyOfFrame(10), 6);
    // The planted step belonged to the replaced frames, so it must not remain.
    EXPECT_TRUE(journal.UndoList().empty());
    EXPECT_TRUE(doc.flags().DocumentModified);
}

TEST_F(ImportVideoFormTest, ACancelledExtractionKeepsTheOldDocument)
{
    ASSERT_TRUE(form.openClip(clip(300, 32, 32)));
    // The clip has just been opened and stands at frame 0, so the range runs from 0 to 290.
    form.btnStartClick();
    goTo(290);
    form.btnEndClick();
    bool ended = false;
    // Connected before the extraction starts, so that its end cannot be missed.
    QObject::connect(&form, &ImportVideoForm::extractionEnded, [&] { ended = true; });
    form.btnCreateGIFClick();
    // Asked for right after the start. The end is reported through extractionEnded, so the state
    // is checked after that signal.
    form.cancelExtraction();
    ASSERT_TRUE(test::waitUntil([&] { return ended; }, 20000));
    // Cancelling is the user's own choice and must not be reported as an error.
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(child<QPushButton>("btnCreateGIF")->isEnabled()) << "the range can be extracted again";
    expectOldDocument();
}

TEST_F(ImportVideoFormTest, CancelInTheLimitQuestionDiscardsTheFrames)
{
    ASSERT_TRUE(form.openClip(clip(kVideoImportMaxFrames + 30, 16, 16)));
    form.btnStartClick();
    // From 0 to the limit plus 20, both included, is 21 frames more than the limit. The clip is a
    // little longer still, so the end mark lies inside it.
    goTo(kVideoImportMaxFrames + 20);
    form.btnEndClick();
    // Set before the extraction starts, because the question comes up while it runs.
    answer = false;
    bool ended = false;
    QObject::connect(&form, &ImportVideoForm::extractionEnded, [&] { ended = true; });
    form.btnCreateGIFClick();
    ASSERT_TRUE(test::waitUntil([&] { return ended; }, 60000));
    // The number is written out here, so a change of the limit needs a change of this text.
    EXPECT_EQ(questions, QStringList{"The selected interval is too large. 1200 frames will be added."});
    expectOldDocument();
}

TEST_F(ImportVideoFormTest, KeysOnThePositionBarMoveThePictureAndTheCounter)
{
    // Shown first, so that the bar can take the focus and the keys.
    form.show();
    ASSERT_TRUE(form.openClip(clip(50)));
    goTo(10);
    QSlider* bar = child<QSlider>("TrackBar1");
    bar->setFocus();
    struct Step { Qt::Key key; int frame; };
    // The steps build on each other from frame 10. Page Up raises the bar by its page step, here
    // 5: 11 + 5 = 16.
    for (const Step step : {Step{Qt::Key_Right, 11}, Step{Qt::Key_Right, 12}, Step{Qt::Key_Left, 11},
                            Step{Qt::Key_PageUp, 16}}) {
        QTest::keyClick(bar, step.key);
        // Without this wait the label could still show the picture from before the key.
        ASSERT_TRUE(test::waitUntil([&] { return form.player().pending() == 0; }));
        EXPECT_EQ(form.position(), step.frame);
        EXPECT_EQ(child<QLabel>("lbCounter")->text(), QStringLiteral("%1 / 50").arg(step.frame));
        const QImage shown = child<QLabel>("PlayerArea")->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        // Comparing the grey with the same step as the counter shows that picture and number
        // agree.
        EXPECT_NEAR(qGray(shown.pixel(shown.width() / 2, shown.height() / 2)), test::greyOfFrame(step.frame), 2)
            << "key " << step.key;
    }
}

TEST_F(ImportVideoFormTest, FastForwardShowsTheLastFrameSoItCanBeMarked)
{
    // WebM keeps times in milliseconds: at 15 frames a second the last
    // frame's time stamp lies a third of a millisecond before its frame time.
    struct Case { const char* container; const char* codec; const char* name; int frames; int fps; };
    // In the WebM case the last frame is 44, due at 44 / 15 s = 2933.33 ms but stored as 2933. A
    // search for the exact frame time would pass over it. Both clips go through the same form, so
    // the second also tests opening a clip over another.
    for (const Case c : {Case{"avi", "mpeg4", "clip.avi", 50, 25}, Case{"webm", "libvpx", "clip.webm", 45, 15}}) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(test::writeTestClipAs(c.container, c.codec, path, c.frames, c.fps));
        ASSERT_TRUE(form.openClip(path)) << c.name;
        ASSERT_TRUE(test::waitUntil([&] { return form.player().pending() == 0; }));
        // Marks the start at frame 0, where a newly opened clip stands, so that an end can be
        // marked later.
        form.btnStartClick();
        form.btnFastForwardClick();
        ASSERT_TRUE(test::waitUntil([&] { return form.player().pending() == 0; }));
        const QImage shown = child<QLabel>("PlayerArea")->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        // The picture must be the last real frame, 49 or 44, although the bar reaches one place
        // further.
        EXPECT_NEAR(qGray(shown.pixel(shown.width() / 2, shown.height() / 2)), test::greyOfFrame(c.frames - 1), 2)
            << c.name;
        form.btnEndClick();
        // The end mark is the last frame's own index, not the frame count.
        EXPECT_EQ(form.endFrame(), c.frames - 1) << c.name;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST(ImportVideoScreenshot, DialogWithAMarkedRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bars.avi");
    ASSERT_TRUE(test::writeTestClip(path, 100, 25, 640, 360, true));
    AnimationDocument doc;
    UndoJournal journal;
    ImportVideoForm form;
    form.setTarget(&doc, &journal);
    form.resize(760, 560);
    form.show();
    ASSERT_TRUE(form.openClip(path));
    auto* bar = form.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    // The same press, move and release as in the fixture's goTo(), which a plain TEST does not
    // have.
    emit bar->sliderPressed();
    bar->setValue(20);
    emit bar->sliderReleased();
    ASSERT_TRUE(test::waitUntil([&] { return form.player().pending() == 0; }));
    form.btnStartClick();
    emit bar->sliderPressed();
    bar->setValue(60);
    emit bar->sliderReleased();
    ASSERT_TRUE(test::waitUntil([&] { return form.player().pending() == 0; }));
    form.btnEndClick();
    const QImage shot = form.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The player shows the clip's colours, not its black background.
    const QLabel* area = form.findChild<QLabel*>(QStringLiteral("PlayerArea"));
    const QImage picture = area->pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    // A black centre would give a sum of 0, so more than 60 in red and green means that clip
    // colours were drawn.
    EXPECT_GT(qRed(picture.pixel(picture.width() / 2, picture.height() / 2)) +
                  qGreen(picture.pixel(picture.width() / 2, picture.height() / 2)),
              60);
    // The picture is saved just when this variable names a folder; an ordinary run stops at the
    // checks above.
    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("import-video.png"))));
}

} // namespace
} // namespace tessaly
