// tessaly-cli banner: the file it writes reads back with the banner's size,
// frame count and delays; bad arguments and bad inputs write nothing.
#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "support/CliRun.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::test::cli;

// The comma in the tile's name makes the --background value hold two commas, so the picture opens
// only if the last one is taken as the start of the fill mode. The red frame and the blue tile
// give the two pixel checks colours that cannot be confused.
TEST(CliBanner, WritesTheBannerTheWizardWouldMake)
{
    QTemporaryDir dir;
    const QString tile = dir.filePath(QStringLiteral("tile,1.png")); // a comma in the name
    QImage picture(100, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 200));
    ASSERT_TRUE(picture.save(tile));
    const QString out = dir.filePath(QStringLiteral("banner.gif"));
    const test::CliRun run = cli({QStringLiteral("banner"), out, QStringLiteral("--size"), QStringLiteral("468x60"),
                                  QStringLiteral("--background"), QStringLiteral("picture:") + tile + QStringLiteral(",tile"),
                                  QStringLiteral("--frame"), QStringLiteral("5,3,1,1,FF0000"),
                                  QStringLiteral("--message"), QStringLiteral("One"), QStringLiteral("--hide"),
                                  QStringLiteral("Cross Fade"), QStringLiteral("--duration"), QStringLiteral("1000"),
                                  QStringLiteral("--message"), QStringLiteral("Two"), QStringLiteral("--show"),
                                  QStringLiteral("No")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    AnimationDocument doc;
    ASSERT_TRUE(openAnimationFile(doc, out).error.isEmpty());
    // One: 1 + 30 + 1 + 30 + 1; Two: its text only.
    ASSERT_EQ(doc.frameCount(), 64);
    // The canvas is expected to be larger than the 468x60 asked for: with this --frame it gains 4
    // across and 6 down.
    EXPECT_EQ(doc.animation().canvasWidth, 472);
    EXPECT_EQ(doc.animation().canvasHeight, 66);
    // Frame 0 comes before the text, 1 to 30 bring it in, 31 holds it, 32 to 61 take it away and
    // 62 ends the message. The 1000 ms of --duration become 100 hundredths on frame 31. Frame 63
    // is Two, which starts without the duration given to One.
    EXPECT_EQ(doc.params(0).GIF_DelayTime, 4);
    EXPECT_EQ(doc.params(31).GIF_DelayTime, 100);
    EXPECT_EQ(doc.params(62).GIF_DelayTime, 5);
    EXPECT_EQ(doc.params(63).GIF_DelayTime, 40);
    EXPECT_EQ(doc.picture(0).pixel(0, 0), qRgb(255, 0, 0));   // the frame
    // The tile is 100 x 20, so a single copy at the top left could not reach (400, 40).
    EXPECT_EQ(doc.picture(0).pixel(400, 40), qRgb(0, 0, 200)); // the tiled fill
}

TEST(CliBanner, RefusesBadArgumentsAndInputsWithoutWriting)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("banner.gif"));
    const QString message = QStringLiteral("--message");
    struct Case {
        QStringList args;
        int exitCode;
        const char* says;
    };
    // Exit code 2 stands for a line that cannot be accepted, 1 for a good line whose input fails.
    // An option before the first --message has no message to belong to, and an empty first text is
    // refused although the second has one.
    const Case cases[] = {
        {{message, QStringLiteral("x"), QStringLiteral("--size"), QStringLiteral("0x60")}, 2, "1..2000"},
        {{message, QStringLiteral("x"), QStringLiteral("--background"), QStringLiteral("gradient:7,FFFFFF,000000")},
         2, "bad background"},
        {{message, QStringLiteral("x"), QStringLiteral("--show"), QStringLiteral("Fade Out")}, 2, "animated-text"},
        {{QStringLiteral("--show"), QStringLiteral("1"), message, QStringLiteral("x")}, 2, "belongs to"},
        {{message, QStringLiteral("a"), message, QStringLiteral("b"), message, QStringLiteral("c"), message,
          QStringLiteral("d"), message, QStringLiteral("e"), message, QStringLiteral("f")},
         2, "at most 5"},
        {{message, QString(), message, QStringLiteral("second")}, 1, "Enter text for animation!"},
        {{message, QStringLiteral("x"), QStringLiteral("--background"),
          QStringLiteral("picture:") + dir.filePath(QStringLiteral("missing.png")) + QStringLiteral(",centre")},
         1, "missing.png"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = cli(QStringList{QStringLiteral("banner"), out} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
        // The cases share one output path, so a file written by one case would also fail the cases
        // after it.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.says;
    }
}
