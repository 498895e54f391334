// A newcomer opens a GIF written by a recorder that stores only the changed
// pixels of each frame: the strip shows every frame whole, as it plays, and
// the canvas shows the frames before under the chosen frame. With
// TESSALY_SCREENSHOT_DIR set (scripts/screenshots.sh runs this under Xvfb)
// the window is saved there as optimised-gif.png.
#include "app/ui/ApplicationForms.h"
#include "app/ui/MainForm.h"
#include "document/AnimationDocument.h"
#include "editor/FrameStripModel.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/FramePage.h"
#include "editor/ui/InterfaceForm.h"
#include "output/gif/GifCompositor.h"
#include "support/OptimisedGif.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessaly;

TEST(Walkthrough, FrameOptimisedGifOpensWithComposedFrames)
{
    constexpr int kFrames = 16, kWidth = 240, kHeight = 150;
    const gif::GifModel model =
        test::optimisedGif(test::bouncingBallScenes(kFrames, kWidth, kHeight), test::bouncingBallPalette(), 8);
    const std::vector<uint8_t> bytes = test::gifBytes(model);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recorded.gif"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }

    ApplicationForms forms = CreateApplicationForms(dir.path(), path);
    MainForm& main = *forms.mainForm;
    main.resize(1300, 900);
    main.show();
    ASSERT_TRUE(test::waitUntil([&] { return main.document().frameCount() == kFrames; }));
    InterfaceForm& editor = *main.interfaceForm();
    editor.pages()->setCurrentWidget(editor.framePage());
    main.document().setCurrentIndex(4);
    editor.ShowFrame(4);
    editor.animationDisplay()->requestZoom(200);
    QApplication::processEvents();

    EXPECT_TRUE(editor.showFramesBeforeBox()->isChecked());
    EXPECT_FALSE(editor.animationDisplay()->framesBefore().isNull());
    // The last thumbnail is the whole last picture, scaled to the strip.
    const std::vector<gif::RgbaImage> played = gif::compositeAll(model);
    const QImage last = editor.frameStripModel()
                            ->data(editor.frameStripModel()->index(kFrames - 1), FrameStripModel::ThumbnailRole)
                            .value<QImage>();
    ASSERT_EQ(last.size(), QSize(120, 75));
    const uint8_t* sky = &played.back().pixels[0];
    EXPECT_EQ(last.pixel(1, 1), qRgb(sky[0], sky[1], sky[2]));

    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QTest::qWait(200);
        const QImage shot = main.grab().toImage();
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("optimised-gif.png"))));
    }
    EXPECT_TRUE(main.close());
}
