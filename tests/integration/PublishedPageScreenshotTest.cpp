// The published page in a real browser: scripts/publish-screenshot.sh
// publishes a GIF with tessaly-cli and photographs the page in headless
// Chromium; the first frame must show at 15,15 at the canvas size.
#include "document/AnimationDocument.h"
#include "output/DocumentGifExport.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace tessaly;

namespace {

// Saves a two-frame GIF, hands it to the shell script that publishes and photographs it, and
// compares single pixels of the screenshot with the expected colours. The drawn size, the frame
// parameters and the sample points all come from kWidth and kHeight, so a change of size carries
// through. Without a browser the test is skipped.
constexpr int kWidth = 120, kHeight = 80;
const QColor kLeft(220, 30, 40), kRight(20, 60, 210), kSecond(30, 180, 60);

// Frame 0: left half red, right half blue, for 5 seconds (the screenshot
// falls in it); frame 1: green.
QString writeGif(const QString& path)
{
    AnimationDocument doc;
    for (int i = 0; i < 2; ++i) {
        QImage picture(kWidth, kHeight, QImage::Format_RGB888);
        // The fill is the whole content of frame 1; in frame 0 the loop below paints over every
        // pixel of it.
        picture.fill(kSecond);
        if (i == 0)
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    picture.setPixelColor(x, y, x < kWidth / 2 ? kLeft : kRight);
        FrameParams p;
        p.Width = p.GIF_WinWidth = kWidth;
        p.Height = p.GIF_WinHeight = kHeight;
        // Delays are hundredths of a second: 500 holds frame 0 for 5 seconds, 10 shows frame 1 for
        // a tenth of a second.
        p.GIF_DelayTime = i == 0 ? 500 : 10;
        doc.appendFrame(picture, p);
    }
    // The result is an error text, empty on success, which is why the test compares it with
    // QString().
    return savePlainGif(doc, path);
}

// Allows each channel to be off by 8, so a red of 220 passes from 212 to 228. The test colours,
// and white, lie much further apart than that, so they cannot be mistaken for each other.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
        && std::abs(a.blue() - b.blue()) <= 8;
}

} // namespace

TEST(PublishedPageScreenshot, BrowserShowsTheFirstFrameAtItsPlaceAndSize)
{
    // The browser goes by either of two program names, so the test is skipped only when both are
    // absent.
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()
        && QStandardPaths::findExecutable(QStringLiteral("chromium-browser")).isEmpty())
        GTEST_SKIP() << "chromium is not installed (Debian package chromium): the published page cannot be "
                        "photographed";
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("two.gif"));
    ASSERT_EQ(writeGif(gif), QString());
    const QString shot = dir.filePath(QStringLiteral("shot.png"));

    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    // The script gets the build folder, the screenshot to write, the GIF to publish and the window
    // size, in that order.
    script.start(QStringLiteral("sh"), {QStringLiteral(TESSALY_TEST_DATA "/../../scripts/publish-screenshot.sh"),
                                        QStringLiteral(TESSALY_BUILD_DIR), shot, gif, QStringLiteral("300x200")});
    ASSERT_TRUE(script.waitForFinished(120000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAll().toStdString();

    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The sample points are pixel positions, which hold only if the screenshot has exactly the
    // requested size.
    ASSERT_EQ(image.size(), QSize(300, 200));
    const int left = 15, top = 15;
    // The points sit on both sides of each edge, so a shift or scaling by one pixel shows. With
    // left 15 and width 120, column 134 is the last inside and 135 the first outside; the colours
    // change between columns 74 and 75.
    const struct {
        int x, y;
        QColor expected;
    } points[] = {
        // Inside the picture, its corners included.
        {left, top, kLeft},
        {left + kWidth / 2 - 1, top + kHeight / 2, kLeft},
        {left + kWidth / 2, top + kHeight / 2, kRight},
        {left + kWidth - 1, top + kHeight - 1, kRight},
        // Just outside it: the page's white.
        {left - 1, top + 10, Qt::white},
        {left + 10, top - 1, Qt::white},
        {left + kWidth, top + kHeight / 2, Qt::white},
        {left + kWidth / 2, top + kHeight, Qt::white},
    };
    for (const auto& p : points)
        EXPECT_TRUE(near(image.pixelColor(p.x, p.y), p.expected))
            << p.x << "," << p.y << ": " << image.pixelColor(p.x, p.y).name().toStdString() << " instead of "
            << p.expected.name().toStdString();
}
