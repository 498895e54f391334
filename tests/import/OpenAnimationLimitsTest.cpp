// Opening files that cost more than they look: a tiny GIF that declares a
// huge screen or very many frames is refused before its frames are made, an
// allocation failure ends the load with a message and takes back the file's
// frames, and a damaged GIF opens with what could be read and a notice.
#include "document/MemoryBudget.h"
#include "import/FrameLoader.h"
#include "import/OpenAnimation.h"
#include "support/DocumentFixture.h"
#include "support/TinyGif.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <new>

using namespace tessaly;
using tessaly::test::TinyGif;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const std::vector<uint8_t>& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

} // namespace

TEST(OpenAnimationLimits, SmallFilesThatWouldFillTheMemoryAreRefusedBeforeConverting)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // 8 frames of 8192 x 8192 (4 GB at full canvas) in 140 bytes; 7000
    // frames on a 256 x 256 screen in 105 KB.
    const Case cases[] = {{"huge screen", TinyGif::make(8192, 8192, 8)}, {"many frames", TinyGif::make(256, 256, 7000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationDocument doc;
        int framesSeen = 0;
        OpenOptions options;
        options.serveEvents = [&] { ++framesSeen; };
        const OpenResult result = openAnimationFile(doc, writeFile(dir, "big.gif", c.bytes), options);
        EXPECT_TRUE(result.error.contains(QStringLiteral("need more memory than an animation may use")))
            << result.error.toStdString();
        EXPECT_EQ(framesSeen, 0) << "no frame was converted";
        EXPECT_TRUE(doc.isEmpty());
    }

    // The same frame count on a small screen is fine.
    AnimationDocument doc;
    const OpenResult small = openAnimationFile(doc, writeFile(dir, "small.gif", TinyGif::make(16, 16, 7000)));
    EXPECT_TRUE(small.ok()) << small.error.toStdString();
    EXPECT_EQ(doc.frameCount(), 7000);
}

TEST(OpenAnimationLimits, TheBudgetCountsTheDocumentAlreadyThereAndCannotOverflow)
{
    AnimationDocument doc;
    test::fillDocument(doc, 2, 10, 10);
    EXPECT_EQ(documentMemoryCost(doc), 2 * 100 * kFrameBytesPerPixel);
    const uint64_t threeFrames = 3 * 100 * kFrameBytesPerPixel;
    EXPECT_TRUE(fitsMemoryBudget(doc, 1, 10, 10, threeFrames));
    EXPECT_FALSE(fitsMemoryBudget(doc, 1, 10, 10, threeFrames - 1));
    EXPECT_FALSE(fitsMemoryBudget(doc, 2, 10, 5, threeFrames - 1));
    // Counts whose product passes 2^64 compare above any budget.
    EXPECT_EQ(framesMemoryCost(uint64_t(1) << 40, 65535, 65535), std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(fitsMemoryBudget(doc, uint64_t(1) << 62, 1, 1, std::numeric_limits<uint64_t>::max() - 1));
}

TEST(OpenAnimationLimits, AnAllocationFailureEndsTheLoadWithAMessageAndTakesBackItsFrames)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "five.gif", TinyGif::make(8, 8, 5));
    // The third frame's allocation fails (raised where the load serves events).
    int frames = 0;
    OpenOptions options;
    options.serveEvents = [&] {
        if (++frames == 3)
            throw std::bad_alloc();
    };

    AnimationDocument doc;
    test::fillDocument(doc, 2, 8, 8);
    const OpenResult appended = appendGifFile(doc, path, options, false);
    EXPECT_TRUE(appended.error.contains(QStringLiteral("not enough memory"))) << appended.error.toStdString();
    EXPECT_EQ(doc.frameCount(), 2) << "the frames of the failed file are gone, the others stay";

    frames = 0;
    const OpenResult opened = openAnimationFile(doc, path, options);
    EXPECT_TRUE(opened.error.contains(QStringLiteral("five.gif"))) << opened.error.toStdString();
    EXPECT_EQ(doc.frameCount(), 2) << "a failed open leaves the animation as it was";
}

TEST(OpenAnimationLimits, ADamagedGifKeepsWhatCouldBeReadAndSaysSo)
{
    QTemporaryDir dir;
    const std::vector<uint8_t> whole = TinyGif::make(8, 8, 5);
    const QString cut = writeFile(dir, "cut.gif", {whole.begin(), whole.begin() + ptrdiff_t(TinyGif::imageOffset(3) + 12)});

    AnimationDocument doc;
    QStringList told;
    OpenOptions options;
    options.notice = [&](const QString& text) { told.append(text); };
    const OpenResult opened = openAnimationFile(doc, cut, options);
    EXPECT_TRUE(opened.ok());
    EXPECT_EQ(doc.frameCount(), 3);
    EXPECT_EQ(opened.notice, QStringLiteral("The file cut.gif ends early; 3 frames could be read."));
    EXPECT_EQ(told, QStringList{opened.notice});

    // A whole file says nothing.
    const OpenResult clean = openAnimationFile(doc, writeFile(dir, "whole.gif", whole));
    EXPECT_TRUE(clean.ok());
    EXPECT_TRUE(clean.notice.isEmpty()) << clean.notice.toStdString();

    // The loader of Open animation and Add image passes the notice on and goes on loading.
    UndoJournal journal;
    FrameLoader loader(doc, journal);
    QStringList loaderTold;
    loader.notice = [&](const QString& text) { loaderTold.append(text); };
    const FrameLoader::Outcome outcome = loader.load(FrameLoader::Kind::AddImage, {cut, dir.filePath("whole.gif")});
    EXPECT_TRUE(outcome.error.isEmpty()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.framesAdded, 8);
    EXPECT_EQ(loaderTold, QStringList{opened.notice});
}
