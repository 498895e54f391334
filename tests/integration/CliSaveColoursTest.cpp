// tessaly-cli save with full-colour pictures: the median cut in plain save,
// several pictures as one animation with a shared or per-frame palette, the
// colour count and dithering, and refused arguments.
#include "output/gif/GifReader.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Runs the built tool on generated pictures and judges the GIFs it writes by measurement rather
// than by exact bytes. The helpers form a chain: fullColour() makes a picture, putPicture() stores
// it, cli() converts it, readGif() loads the result, and framePsnr() or coloursUsed() turns a
// frame into a number to compare with a limit. The tests share no files, as each has a temporary
// folder of its own.
const QString kCli = QStringLiteral(TESSALY_BUILD_DIR "/tessaly-cli");

// An exitCode of -1 marks a process that did not end normally, which keeps a crash apart from the
// codes 0, 1 and 2 the tests expect.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 60 seconds for the tool to end before collecting both output streams, so the texts
// are complete when the tests search them.
CliRun cli(const QStringList& arguments)
{
    QProcess process;
    process.start(kCli, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// 64x48 pixels, every one a colour of its own; `hue` turns the colours.
QImage fullColour(int hue)
{
    // Hue runs over 126 degrees from the given start, saturation from 80 to 221 and value from 255
    // down to 145, all within the ranges fromHsv accepts. The 3072 pixels far exceed the 256
    // entries of a GIF colour table, so saving has to reduce the colours.
    QImage img(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor::fromHsv((hue + x * 2) % 360, 80 + y * 3, 255 - x - y));
    return img;
}

// The image format follows from the suffix of the name; the tests use .png, which is lossless, so
// the tool sees exactly the generated pixels.
QString putPicture(const QTemporaryDir& dir, const QString& name, const QImage& picture)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}

tessaly::gif::GifModel readGif(const QString& path)
{
    tessaly::gif::GifReadResult read = tessaly::gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
    EXPECT_FALSE(read.error) << read.error.message;
    // The model is a member of a local object, which return would copy, hence the explicit move.
    return std::move(read.model);
}

// PSNR of frame `i` (drawn at its place) against `original`.
double framePsnr(const tessaly::gif::GifModel& model, size_t i, const QImage& original)
{
    // at() throws on a missing frame or colour index, so a bad GIF fails the test instead of
    // reading outside the arrays.
    const tessaly::gif::GifFrame& f = model.frames.at(i);
    const auto& table = model.colorTableFor(f);
    double sum = 0;
    size_t n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const tessaly::gif::Rgb c = table.at(f.indices[size_t(y) * f.width + size_t(x)]);
            // Frame pixels are stored relative to the frame's own corner; adding left and top
            // finds the matching pixel of the original.
            const QColor o = original.pixelColor(f.left + x, f.top + y);
            const double dr = o.red() - c.r, dg = o.green() - c.g, db = o.blue() - c.b;
            sum += dr * dr + dg * dg + db * db;
            n += 3;
        }
    // The frame has to cover the whole original, here 64 × 48 × 3 = 9216 samples. A smaller frame
    // would otherwise be judged on part of the picture only.
    EXPECT_EQ(n, size_t(original.width()) * size_t(original.height()) * 3);
    const double mse = sum / double(n);
    // Equal pictures have an error of 0, which cannot be divided by, so 99 stands for a perfect
    // match. As a scale, 34 dB is a mean squared error of about 26, or some 5 levels per channel.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Counts the distinct colours the pixels really show. Unused table entries do not count, and two
// entries with the same colour count once, because the set holds packed values: (1, 2, 3) becomes
// 0x010203.
size_t coloursUsed(const tessaly::gif::GifModel& model, size_t i)
{
    const tessaly::gif::GifFrame& f = model.frames.at(i);
    const auto& table = model.colorTableFor(f);
    std::set<uint32_t> used;
    for (uint8_t v : f.indices)
        used.insert(uint32_t(table.at(v).r) << 16 | uint32_t(table.at(v).g) << 8 | table.at(v).b);
    return used.size();
}

} // namespace

TEST(CliSaveColours, PlainSaveOfAFullColourPictureUsesTheMedianCut)
{
    QTemporaryDir dir;
    const QImage picture = fullColour(0);
    const QString in = putPicture(dir, QStringLiteral("photo.png"), picture);
    const QString ours = dir.filePath(QStringLiteral("ours.gif"));
    const QString histogram = dir.filePath(QStringLiteral("histogram.gif"));
    ASSERT_EQ(cli({QStringLiteral("save"), in, ours}).exitCode, 0);
    const CliRun old = cli({QStringLiteral("save"), in, histogram, QStringLiteral("--method"), QStringLiteral("histogram")});
    ASSERT_EQ(old.exitCode, 0) << old.err.toStdString();
    const double median = framePsnr(readGif(ours), 0, picture);
    const double frequent = framePsnr(readGif(histogram), 0, picture);
    EXPECT_GT(median, 34.0);
    // A lead of 3 dB means roughly half the mean squared error of the histogram method.
    EXPECT_GT(median, frequent + 3.0);
}

TEST(CliSaveColours, SeveralPicturesBecomeOneFrameEachWithTheDefaultDelay)
{
    QTemporaryDir dir;
    // Mirroring moves the pixels without changing any colour, so a palette made for one picture
    // suits the other equally well.
    const QImage a = fullColour(0), b = a.mirrored(true, false);
    const QString out = dir.filePath(QStringLiteral("out.gif"));
    const CliRun run = cli({QStringLiteral("save"), putPicture(dir, QStringLiteral("a.png"), a),
        putPicture(dir, QStringLiteral("b.png"), b), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("saved 2 frames")));
    // The same colours elsewhere: one palette serves both.
    EXPECT_TRUE(run.out.contains(QStringLiteral("one palette for all frames"))) << run.out.toStdString();
    const tessaly::gif::GifModel model = readGif(out);
    ASSERT_EQ(model.frames.size(), 2u);
    EXPECT_EQ(model.screenWidth, 64);
    EXPECT_EQ(model.screenHeight, 48);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(model.frames[i].control);
        // 30 hundredths of a second is the delay a frame gets when the call names none.
        EXPECT_EQ(model.frames[i].control->delay, 30);
        // An empty local table means the frame relies on the global one, which confirms in the
        // file what the printed message claims.
        EXPECT_TRUE(model.frames[i].localColorTable.empty()) << "frame " << i << " has a map of its own";
    }
    EXPECT_GT(framePsnr(model, 0, a), 32.0);
    EXPECT_GT(framePsnr(model, 1, b), 32.0);
}

TEST(CliSaveColours, UnlikePicturesKeepAPaletteEachAndColoursAndDitherApply)
{
    QTemporaryDir dir;
    // The hues run from 0 to 126 degrees in the first picture and from 180 to 306 in the second.
    // The ranges do not meet, so a shared palette would have to split its entries between them.
    const QImage a = fullColour(0), b = fullColour(180);
    const QString in1 = putPicture(dir, QStringLiteral("a.png"), a);
    const QString in2 = putPicture(dir, QStringLiteral("b.png"), b);
    const QString out = dir.filePath(QStringLiteral("out.gif"));
    CliRun run = cli({QStringLiteral("save"), in1, in2, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("a palette per frame"))) << run.out.toStdString();
    EXPECT_GT(framePsnr(readGif(out), 1, b), 32.0);

    // Both rounds write to the same output path, so each save also has to replace the GIF left by
    // the one before.
    for (const char* dither : {"nearest", "floyd-steinberg"}) {
        SCOPED_TRACE(dither);
        run = cli({QStringLiteral("save"), in1, in2, out, QStringLiteral("--colors"), QStringLiteral("16"),
            QStringLiteral("--dither"), QString::fromLatin1(dither)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const tessaly::gif::GifModel model = readGif(out);
        ASSERT_EQ(model.frames.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_LE(coloursUsed(model, i), 16u);
            // The lower limit catches a palette that keeps to 16 colours by using far too few.
            EXPECT_GT(coloursUsed(model, i), 8u);
        }
        // Sixteen colours cannot come close to the original, so the limit drops to 22 dB, about 20
        // levels of error per channel.
        EXPECT_GT(framePsnr(model, 0, a), 22.0);
    }
}

TEST(CliSaveColours, RefusedArgumentsWriteNothing)
{
    QTemporaryDir dir;
    const QString in = putPicture(dir, QStringLiteral("a.png"), fullColour(0));
    const QString out = dir.filePath(QStringLiteral("out.gif"));
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // A missing input picture gives 1, since the call itself is well formed. The others give 2:
    // colour counts of 300 and 1, an unknown dither name, --colors together with the histogram
    // method, and a single path where input and output are both needed.
    const Case cases[] = {
        {{in, dir.filePath(QStringLiteral("missing.png")), out}, 1},
        {{in, out, QStringLiteral("--colors"), QStringLiteral("300")}, 2},
        {{in, out, QStringLiteral("--colors"), QStringLiteral("1")}, 2},
        {{in, out, QStringLiteral("--dither"), QStringLiteral("ordered")}, 2},
        {{in, out, QStringLiteral("--method"), QStringLiteral("histogram"), QStringLiteral("--colors"),
             QStringLiteral("16")}, 2},
        {{out}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = cli(QStringList{QStringLiteral("save")} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_FALSE(run.err.isEmpty());
        // The cases share one output path and none may create it, so a file written by one case
        // would also fail those after it.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}
