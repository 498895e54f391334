// tessaly-cli's outputs on a full disk, its warnings about damaged GIFs, the
// memory budget at open, render into a folder of an earlier render, and the
// range of optimize's lossy level.
#include "support/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/TinyGif.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"

#include <algorithm>

#include <QDir>
#include <QMap>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tessaly::test::contents;
using tessaly::test::folderTree;
using tessaly::test::put;

using tessaly::test::TinyGif;

// TESSALY_BUILD_DIR and TESSALY_TEST_DATA are string literals set by the build, joined with the
// file name at compile time. The tests therefore run the tool of their own build tree, whatever
// the working folder is.
const QString kCli = QStringLiteral(TESSALY_BUILD_DIR "/tessaly-cli");
const QString kSource = QStringLiteral(TESSALY_TEST_DATA "/made-by-another-tool.gif");

// The result of one finished run of the tool. An exitCode of -1 stands for a run that did not end
// normally, so it never matches the 0, 1 or 2 that the tests expect. A check for "not 0" accepts
// it too, which is why such checks are paired with one on the text in err.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// `fileSizeLimit` > 0 runs the tool on a disk that is full after that many
// bytes of any one file.
CliRun cli(const QStringList& arguments, rlim_t fileSizeLimit = 0)
{
    QProcess process;
    // setProcessEnvironment replaces the inherited environment as a whole, so the copy of the
    // system's one comes first and only the locale is changed in it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // the system's reasons in English
    process.setProcessEnvironment(env);
    // The modifier runs in the child process before the tool is started, so the limit binds the
    // tool alone and the test can still write files of any size.
    if (fileSizeLimit > 0)
        process.setChildProcessModifier([fileSizeLimit] { tessaly::test::limitFileSize(fileSizeLimit); });
    process.start(kCli, arguments);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. A run that hangs is recorded as a failure after 60 seconds.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Returns the full path so that a call can stand directly among the arguments of a run.
QString putGif(const QTemporaryDir& dir, const QString& name, const std::vector<uint8_t>& bytes)
{
    const QString path = dir.filePath(name);
    // The length is passed along because GIF data holds zero bytes, at which a plain C string
    // would end.
    put(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return path;
}

// Image offsets count from 0, so imageOffset(3) is where the fourth of the five images starts.
// Keeping 12 bytes from there leaves images 1 to 3 whole and the fourth begun but not finished,
// which is what the expected "image 4" and "3 images" in the warnings rest on.
std::vector<uint8_t> cutInsideImage4()
{
    std::vector<uint8_t> bytes = TinyGif::make(8, 8, 5);
    bytes.resize(TinyGif::imageOffset(3) + 12);
    return bytes;
}

// Hidden files are listed too, so a temporary file with a leading dot does not go unseen.
// Subfolders are left out, and the order by name lets the result be compared with a fixed list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Three 128 x 64 frames over 64 greys: flat, noise, flat. The flat ones make
// PNG files of a few hundred bytes, the noisy one of many kilobytes, so a
// limit between the two lets the first file of a set be written and stops a
// later one.
std::vector<uint8_t> flatNoiseFlatGif()
{
    tessaly::gif::GifModel model;
    model.version = tessaly::gif::GifVersion::Gif89a;
    model.screenWidth = 128;
    model.screenHeight = 64;
    // The lightest grey is 4 * 63 = 252, which still fits a byte, so all 64 table entries differ.
    for (int i = 0; i < 64; ++i)
        model.globalColorTable.push_back({uint8_t(4 * i), uint8_t(4 * i), uint8_t(4 * i)});
    // A fixed seed gives the same noise, and so the same file sizes, on every run. The size limit
    // in the test depends on that.
    uint32_t seed = 7;
    for (int f = 0; f < 3; ++f) {
        tessaly::gif::GifFrame frame;
        frame.width = 128;
        frame.height = 64;
        for (int p = 0; p < 128 * 64; ++p) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on
            // every platform.
            seed = seed * 1103515245u + 12345u;
            // The shift keeps the top six bits, a value from 0 to 63, so every index lies inside
            // the table of 64 colours. The flat frames use index 0 for f = 0 and 20 for f = 2.
            frame.indices.push_back(f == 1 ? uint8_t(seed >> 26) : uint8_t(10 * f));
        }
        model.frames.push_back(frame);
    }
    std::vector<uint8_t> bytes;
    // writeGifModel gives back something that tests false when it succeeded, and fills bytes.
    EXPECT_FALSE(tessaly::gif::writeGifModel(model, bytes));
    return bytes;
}

} // namespace

// Covers the commands that write several files as one set. Each is run twice on the same folder of
// older files: first with a limit that stops it partway, after which the folder must be unchanged,
// then without one, after which the set must be new.
TEST(CliFiles, AFullDiskLeavesAnEarlierSetOfFilesAsItWas)
{
    QTemporaryDir dir;
    const QString many = putGif(dir, QStringLiteral("clip.gif"), flatNoiseFlatGif());
    const QString one = putGif(dir, QStringLiteral("one.gif"), TinyGif::make(8, 8, 1));
    const QString folder = dir.filePath(QStringLiteral("out"));
    struct Output {
        const char* name;
        QStringList arguments;
        QStringList oldFiles;
    };
    // The old files carry the names the command itself will write, so each run has something to
    // overwrite. The exported pictures are named after the input, clip.gif giving clip_000.png.
    // The GIF has three frames, which makes 3.png the leftover of a longer render.
    const Output outputs[] = {
        // 0.png fits, 1.png does not.
        {"render", {QStringLiteral("render"), many, folder},
         {QStringLiteral("0.png"), QStringLiteral("1.png"), QStringLiteral("2.png"), QStringLiteral("3.png"),
          QStringLiteral("notes.txt")}},
        {"export pictures", {QStringLiteral("export"), many, QStringLiteral("--pictures"), QStringLiteral("png"), folder},
         {QStringLiteral("clip_000.png"), QStringLiteral("clip_001.png"), QStringLiteral("clip_002.png"),
          QStringLiteral("notes.txt")}},
        // The small GIF fits, the page with its long title does not.
        {"publish", {QStringLiteral("publish"), one, folder, QStringLiteral("--title"), QString(3000, QLatin1Char('t'))},
         {QStringLiteral("index.html"), QStringLiteral("images/temp.gif"), QStringLiteral("notes.txt")}},
    };
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.name);
        // The folder is emptied for each command, so nothing written by the one before can satisfy
        // or upset the checks. The images subfolder is made every time, though only publish has an
        // old file in it.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/images")));
        // Each old file holds its own name, as in "older 1.png", so that files exchanged with one
        // another would also show as a change.
        for (const QString& name : output.oldFiles)
            put(QDir(folder).filePath(name), "older " + name.toUtf8());
        const QMap<QString, QByteArray> before = folderTree(folder);

        // 2048 bytes lies between the files of a set. The noisy frame has 128 * 64 = 8192 pixels
        // of 6 random bits, about 6 KB that compression cannot remove, and the title alone puts
        // 3000 characters in the page.
        const CliRun run = cli(output.arguments, 2048);
        EXPECT_NE(run.exitCode, 0) << run.out.toStdString();
        // This is the system's text for a write beyond the file size limit. It shows that the run
        // failed for the intended reason and not, say, because of a wrong argument.
        EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
        EXPECT_EQ(folderTree(folder), before) << "a new file beside old ones, or a temporary folder, was left";

        // With room the whole set is replaced; the user's file stays and the
        // older render's extra frame goes.
        const CliRun roomy = cli(output.arguments);
        EXPECT_EQ(roomy.exitCode, 0) << roomy.err.toStdString();
        const QMap<QString, QByteArray> after = folderTree(folder);
        EXPECT_EQ(after.value(QStringLiteral("notes.txt")), QByteArray("older notes.txt"));
        // notes.txt is not part of any set and 3.png has to vanish, so both are checked apart from
        // the files that are replaced.
        for (const QString& name : output.oldFiles)
            if (name != QLatin1String("notes.txt") && name != QLatin1String("3.png"))
                EXPECT_NE(after.value(name), "older " + name.toUtf8()) << name.toStdString();
        // Only the render case starts with a 3.png; for the other two commands this holds from the
        // beginning.
        EXPECT_FALSE(after.contains(QStringLiteral("3.png")));
    }
}

// The counterpart for a single output file, with a limit so low that not even the first file can
// be completed. The old file has to survive the failed run byte for byte, and the same command
// without the limit has to replace it.
TEST(CliFiles, AFullDiskFailsEveryOutputAndKeepsTheOldFile)
{
    struct Output {
        const char* name;
        QString target; // inside the output folder
        QStringList arguments;
    };
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("out"));
    // Gives the full path of a name in the output folder, for the arguments as well as for the
    // checks.
    const auto in = [&](const QString& name) { return QDir(folder).filePath(name); };
    const Output outputs[] = {
        {"save GIF", QStringLiteral("a.gif"), {QStringLiteral("save"), kSource, in(QStringLiteral("a.gif"))}},
        {"save project", QStringLiteral("a.tsproj"), {QStringLiteral("save"), kSource, in(QStringLiteral("a.tsproj"))}},
        {"optimize", QStringLiteral("a.gif"),
         {QStringLiteral("optimize"), kSource, in(QStringLiteral("a.gif")), QStringLiteral("--crop")}},
        {"render", QStringLiteral("0.png"), {QStringLiteral("render"), kSource, folder}},
    };
    // The text is 37 bytes long and the limit is 64, so a file cut off at the limit cannot be
    // mistaken for it by length either.
    const QByteArray old = "an older file, shorter than the limit";
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        put(in(output.target), old);

        // Even the smallest possible PNG is 67 bytes long, so at 64 bytes render cannot finish its
        // first frame.
        const CliRun run = cli(output.arguments, 64);
        EXPECT_NE(run.exitCode, 0) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
        EXPECT_EQ(contents(in(output.target)), old);
        // The list must hold the target and nothing else, and it includes hidden files.
        EXPECT_EQ(entries(folder), QStringList{output.target}) << "a temporary or a partial file was left";

        // With room on the disk the same command works.
        const CliRun roomy = cli(output.arguments);
        EXPECT_EQ(roomy.exitCode, 0) << roomy.err.toStdString();
        EXPECT_NE(contents(in(output.target)), old);
    }
}

// Follows one cut file through info, save, optimize and render. A file with at least one readable
// image is used with a warning and exit code 0, while a file without images is an error. An
// undamaged file serves as the control that must give no warning.
TEST(CliFiles, DamagedGifsAreReportedAndWhatWasReadIsUsed)
{
    QTemporaryDir dir;
    const QString cut = putGif(dir, QStringLiteral("cut.gif"), cutInsideImage4());

    const CliRun info = cli({QStringLiteral("info"), cut});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("frames: 3"))) << info.out.toStdString();
    // The line break belongs to the expected text, so a longer word that merely starts the same
    // way does not match.
    EXPECT_TRUE(info.out.contains(QStringLiteral("ending: cut-in-image\n"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("warning: file ends inside the data of image 4; 3 images could be read")))
        << info.out.toStdString();
    const CliRun json = cli({QStringLiteral("info"), cut, QStringLiteral("--json")});
    // Output that is not valid JSON gives an empty object here, whose values read as empty
    // strings, so the checks below fail instead of crashing.
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object["ending"].toString(), QStringLiteral("cut-in-image"));
    EXPECT_TRUE(object["warning"].toString().contains(QStringLiteral("3 images could be read")));

    // The same five images without the cut: the ending has to read differently, which shows that
    // the report depends on the damage.
    const QString whole = putGif(dir, QStringLiteral("whole.gif"), TinyGif::make(8, 8, 5));
    const CliRun wholeInfo = cli({QStringLiteral("info"), whole, QStringLiteral("--json")});
    EXPECT_EQ(QJsonDocument::fromJson(wholeInfo.out.toUtf8()).object()["ending"].toString(), QStringLiteral("complete"));
    EXPECT_FALSE(wholeInfo.err.contains(QStringLiteral("warning:"))) << wholeInfo.err.toStdString();

    // A header without images is not an animation.
    const CliRun empty = cli({QStringLiteral("info"), putGif(dir, QStringLiteral("empty.gif"), TinyGif::make(8, 8, 0))});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("holds no images"))) << empty.err.toStdString();

    // A file cut at a block boundary and one cut inside an image: the
    // commands go on with the frames read and warn.
    const QString noTrailer = putGif(dir, QStringLiteral("no trailer.gif"), TinyGif::make(8, 8, 5, false));
    struct Command {
        const char* name;
        QStringList arguments;
    };
    // The folders for render do not exist yet, so the tool has to make them itself.
    const Command commands[] = {
        {"save", {QStringLiteral("save"), cut, dir.filePath(QStringLiteral("saved.gif"))}},
        {"optimize", {QStringLiteral("optimize"), cut, dir.filePath(QStringLiteral("optimized.gif"))}},
        {"render", {QStringLiteral("render"), cut, dir.filePath(QStringLiteral("frames"))}},
        {"render at a block boundary", {QStringLiteral("render"), noTrailer, dir.filePath(QStringLiteral("frames2"))}},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const CliRun run = cli(command.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("warning:"))) << run.err.toStdString();
    }
    // Run once more to check the wording with the number of frames, where the loop only looked for
    // a warning of some kind.
    EXPECT_TRUE(cli({QStringLiteral("save"), cut, dir.filePath(QStringLiteral("s.gif"))})
                    .err.contains(QStringLiteral("ends early; 3 frames could be read")));
    // Looks at what the render in the loop wrote: three frames, numbered from 0, and no file for
    // the image that was cut.
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("frames"))),
              (QStringList{QStringLiteral("0.png"), QStringLiteral("1.png"), QStringLiteral("2.png")}));
}

// Render owns the names it would give itself, a plain number and .png, and clears those beyond its
// last frame. Names that are only similar belong to the user and stay.
TEST(CliFiles, RenderLeavesNoFrameOfAnEarlierRender)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("frames"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Twelve files reach 11.png, so names of two digits are covered as well.
    for (int i = 0; i < 12; ++i)
        put(QDir(folder).filePath(QStringLiteral("%1.png").arg(i)), "older frame");
    // 007.png has leading zeros, which render does not write, and 3.png.bak only begins like a
    // frame.
    for (const char* other : {"notes.txt", "007.png", "3.png.bak"})
        put(QDir(folder).filePath(QLatin1String(other)), "not a frame of a render");

    const CliRun run = cli({QStringLiteral("render"), kSource, folder});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The source has three frames, so 3.png to 11.png must be gone. A dot sorts before a digit,
    // which puts 0.png ahead of 007.png.
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("0.png"), QStringLiteral("007.png"), QStringLiteral("1.png"),
                                            QStringLiteral("2.png"), QStringLiteral("3.png.bak"),
                                            QStringLiteral("notes.txt")}));
    // The name alone could still be the older file, so the content of the last frame is checked
    // too.
    EXPECT_NE(contents(QDir(folder).filePath(QStringLiteral("2.png"))), QByteArray("older frame"));
}

// 65535 is the largest side that the 16-bit size fields of a GIF can state, so a tiny file can ask
// for a huge picture. The tool has to refuse with a message and exit code 1; being killed for lack
// of memory would show as -1.
TEST(CliFiles, AGifThatWouldFillTheMemoryIsRefusedAtOpen)
{
    QTemporaryDir dir;
    // One pixel on a 65535 x 65535 screen: 34 bytes, 34 GB to make its frame.
    const QString big = putGif(dir, QStringLiteral("big.gif"), TinyGif::make(65535, 65535, 1));
    const CliRun run = cli({QStringLiteral("save"), big, dir.filePath(QStringLiteral("out.gif"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("larger than allowed"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.gif"))));
}

// Checks the bounds of the level first, then its effect: level 0 must change nothing and level 80
// must shorten the file clearly.
TEST(CliFiles, OptimizeLossyTakesALevelFromZeroTo200)
{
    QTemporaryDir dir;
    // A noisy ramp over 64 greys: near colours everywhere, short exact strings.
    tessaly::gif::GifModel model;
    model.version = tessaly::gif::GifVersion::Gif87a;
    model.screenWidth = 128;
    model.screenHeight = 64;
    for (int i = 0; i < 64; ++i)
        model.globalColorTable.push_back({uint8_t(4 * i), uint8_t(4 * i), uint8_t(4 * i)});
    tessaly::gif::GifFrame frame;
    frame.width = 128;
    frame.height = 64;
    uint32_t seed = 3;
    for (int p = 0; p < 128 * 64; ++p) {
        seed = seed * 1103515245u + 12345u;
        // The column gives a ramp from 0 to 63, two pixels a step, and the top three bits of the
        // seed add -4 to 3. Column 2 with noise -4 gives 1 - 4 = -3, clamped to 0, and column 127
        // with noise 3 gives 66, clamped to 63, so the index stays inside the table.
        frame.indices.push_back(uint8_t(std::clamp(p % 128 / 2 + int(seed >> 29) - 4, 0, 63)));
    }
    model.frames.push_back(frame);
    std::vector<uint8_t> bytes;
    ASSERT_FALSE(tessaly::gif::writeGifModel(model, bytes));
    const QString in = putGif(dir, QStringLiteral("noisy.gif"), bytes);

    // One value above the range, one below and one that is no number. All three are errors in the
    // arguments, with exit code 2, where a failure in the work itself gives 1. The -1 must be read
    // as the value of the option, not as an option of its own.
    for (const char* bad : {"201", "-1", "much"}) {
        const QString out = dir.filePath(QStringLiteral("bad.gif"));
        const CliRun run = cli({QStringLiteral("optimize"), in, out, QStringLiteral("--lossy"), QLatin1String(bad)});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--lossy takes a number from 0 to 200"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << bad;
    }
    const QString exact = dir.filePath(QStringLiteral("exact.gif"));
    const QString lossy = dir.filePath(QStringLiteral("lossy.gif"));
    ASSERT_EQ(cli({QStringLiteral("optimize"), in, exact, QStringLiteral("--lossy"), QStringLiteral("0")}).exitCode, 0);
    ASSERT_EQ(cli({QStringLiteral("optimize"), in, lossy, QStringLiteral("--lossy"), QStringLiteral("80")}).exitCode, 0);
    // The input came from writeGifModel in this process, so equal bytes mean that the tool coded
    // the picture exactly as that writer does.
    EXPECT_EQ(contents(exact), contents(in)) << "level 0 is the exact encoding";
    // Lossy must save more than a fifth. Multiplying before dividing keeps the integer arithmetic
    // accurate.
    EXPECT_LT(contents(lossy).size(), contents(exact).size() * 8 / 10);
}

// Every lossless option together never codes a file longer than plain save
// does, and shows what the file showed, over GIFs of other tools.
TEST(CliFiles, LosslessOptimizeIsNoLongerThanPlainSaveAndShowsTheSame)
{
    QTemporaryDir dir;
    const QDir fixtures(QStringLiteral(TESSALY_TEST_DATA "/resave"));
    const QStringList names = fixtures.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name);
    // Without this an empty or misplaced fixture folder would let the loop run zero times and the
    // test pass.
    ASSERT_FALSE(names.isEmpty());
    // Reads a file and composes its frames into full pictures, so that files which split their
    // frames differently can be compared by what a viewer sees.
    auto shown = [](const QString& path) {
        tessaly::gif::GifReadResult read = tessaly::gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
        EXPECT_TRUE(read.ok()) << path.toStdString();
        return tessaly::gif::compositeAll(read.model);
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString in = fixtures.filePath(name);
        const QString saved = dir.filePath(QStringLiteral("saved.gif")), all = dir.filePath(QStringLiteral("all.gif"));
        // Both output names are used again for every fixture. The checks on the exit codes stop
        // the test before a file of the previous round could be measured.
        ASSERT_EQ(cli({QStringLiteral("save"), in, saved}).exitCode, 0);
        ASSERT_EQ(cli({QStringLiteral("optimize"), in, all, QStringLiteral("--crop"), QStringLiteral("--merge"),
                       QStringLiteral("--cleanup"), QStringLiteral("--colormap"), QStringLiteral("--global-map")})
                      .exitCode,
                  0);
        EXPECT_LE(QFileInfo(all).size(), QFileInfo(saved).size());
        const auto before = shown(in), after = shown(all);
        // The loop indexes both lists with the same i, so the counts have to agree first.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            // Pixels shown clear compare by that alone.
            for (size_t p = 0; p < before[i].pixels.size(); p += 4) {
                // A pixel takes four bytes and the last one is 0 where it is clear. The colour
                // bytes beneath a clear pixel may differ, since nobody sees them.
                const bool clear = before[i].pixels[p + 3] == 0;
                ASSERT_EQ(clear, after[i].pixels[p + 3] == 0) << "frame " << i;
                // The range ends before byte p + 3, so exactly the three colour bytes are
                // compared. For p = 40 these are bytes 40 to 42 of pixel 10.
                if (!clear)
                    ASSERT_TRUE(std::equal(&before[i].pixels[p], &before[i].pixels[p + 3], &after[i].pixels[p]))
                        << "frame " << i << " pixel " << p / 4;
            }
        }
    }
}

// Covers a limit that can be met, one that cannot and one that is not valid. Only the first may
// leave a file.
TEST(CliFiles, OptimizeMaxSizeWritesAtMostTheLimitOrNothing)
{
    QTemporaryDir dir;
    // Six grainy frames of 96 x 72 on one global map: far over 3 KB as they are.
    tessaly::gif::GifModel model;
    model.screenWidth = 96;
    model.screenHeight = 72;
    // The third channel wraps at 256, as 37 * 7 = 259 becomes 3. The first channel differs for
    // every i, so no two colours are equal.
    for (int i = 0; i < 256; ++i)
        model.globalColorTable.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    uint32_t seed = 5;
    for (int f = 0; f < 6; ++f) {
        tessaly::gif::GifFrame frame;
        frame.width = 96;
        frame.height = 72;
        // Six frames with a delay of 10 each make the total of 60 that is checked after the
        // fitting.
        frame.control = tessaly::gif::GifGraphicControl{1, false, 10, false, 0};
        for (int p = 0; p < 96 * 72; ++p) {
            seed = seed * 1103515245u + 12345u;
            // The highest sum is 95 + 55 + 15 = 165, so the indices stay in the table without
            // wrapping. Each frame shifts the ramp by 11, which makes every frame differ from the
            // one before.
            frame.indices.push_back(uint8_t((p % 96 + f * 11 + int(seed >> 28)) % 256));
        }
        model.frames.push_back(frame);
    }
    std::vector<uint8_t> bytes;
    ASSERT_FALSE(tessaly::gif::writeGifModel(model, bytes));
    // The input has to be over the limit, or the run below would prove nothing.
    ASSERT_GT(bytes.size(), 3u * 1024u);
    const QString in = putGif(dir, QStringLiteral("grainy.gif"), bytes);

    const QString fitted = dir.filePath(QStringLiteral("fitted.gif"));
    const CliRun run = cli({QStringLiteral("optimize"), in, fitted, QStringLiteral("--max-size"), QStringLiteral("3K")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_LE(QFileInfo(fitted).size(), 3 * 1024);
    EXPECT_TRUE(run.out.contains(QStringLiteral("bytes to"))) << run.out.toStdString();
    const tessaly::gif::GifReadResult back = tessaly::gif::GifReader().loadFromFile(QFile::encodeName(fitted).toStdString());
    ASSERT_TRUE(back.ok());
    // A dropped frame must hand its delay to one that stays: three frames left of the six could,
    // for instance, show for 20 each. A frame without a control block counts as 0.
    int length = 0;
    for (const tessaly::gif::GifFrame& f : back.model.frames)
        length += f.control ? f.control->delay : 0;
    EXPECT_EQ(length, 60) << "dropping frames keeps the length";

    const QString none = dir.filePath(QStringLiteral("none.gif"));
    // No GIF with an image fits in 20 bytes: the header, screen descriptor, image descriptor and
    // trailer alone take 6 + 7 + 10 + 1 = 24.
    const CliRun tooSmall = cli({QStringLiteral("optimize"), in, none, QStringLiteral("--max-size"), QStringLiteral("20")});
    EXPECT_EQ(tooSmall.exitCode, 1);
    EXPECT_TRUE(tooSmall.err.contains(QStringLiteral("smallest file reached"))) << tooSmall.err.toStdString();
    EXPECT_FALSE(QFile::exists(none));

    // Zero is turned down as a wrong argument, with exit code 2, and does not mean "no limit".
    const CliRun bad = cli({QStringLiteral("optimize"), in, none, QStringLiteral("--max-size"), QStringLiteral("0")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_FALSE(QFile::exists(none));
}

// Under cron or in a container XDG_RUNTIME_DIR is often unset: a clean run
// still writes nothing to the error output.
TEST(CliFiles, ACleanRunWithoutARuntimeFolderWritesNoErrorOutput)
{
    QTemporaryDir temp; // where Qt then makes its fallback folder
    ASSERT_TRUE(temp.isValid());
    // The process is set up here and not through cli(), which offers no way to change the
    // environment.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Whatever is put in the temporary folder lands in temp and is deleted with it at the end of
    // the test.
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    process.setProcessEnvironment(env);
    process.start(kCli, {QStringLiteral("info"), kSource});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    // Output on the standard channel shows that the tool did its work, so the silence on the other
    // one means something.
    EXPECT_FALSE(process.readAllStandardOutput().isEmpty());
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
}
