// Opening files that cost more than they look: a tiny GIF that declares a
// huge screen is refused before its frames are made, very many frames are
// held compressed and refused only when the store would not fit, an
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

TEST(OpenAnimationLimits, AScreenWhoseOneFrameWouldNotFitIsRefusedBeforeConverting)
{
    QTemporaryDir dir;
    // The reader itself refuses screens above 2^26 pixels; below that, the
    // pictures one frame is made from must fit the budget.
    AnimationDocument doc;
    int framesSeen = 0;
    OpenOptions options;
    options.serveEvents = [&] { ++framesSeen; };
    options.memoryBudget = workingMemoryCost(256, 256) - 1;
    const OpenResult result = openAnimationFile(doc, writeFile(dir, "big.gif", TinyGif::make(256, 256, 3)), options);
    EXPECT_TRUE(result.error.contains(QStringLiteral("need more memory than an animation may use")))
        << result.error.toStdString();
    EXPECT_EQ(framesSeen, 0) << "no frame was converted";
    EXPECT_TRUE(doc.isEmpty());
}

TEST(OpenAnimationLimits, ManyFramesAreHeldCompressedAndRefusedOnlyWhenTheirStoreWouldNotFit)
{
    QTemporaryDir dir;
    // 2000 frames of 256 x 256: 500 MB as full pictures, a few bytes each
    // stored.
    AnimationDocument doc;
    const OpenResult many = openAnimationFile(doc, writeFile(dir, "many.gif", TinyGif::make(256, 256, 2000)));
    ASSERT_TRUE(many.ok()) << many.error.toStdString();
    EXPECT_EQ(doc.frameCount(), 2000);
    EXPECT_LT(documentMemoryCost(doc), uint64_t(2000) * 256 * 256 / 64);

    // Below what the frames hold, the load stops with the size it needs and
    // keeps nothing.
    AnimationDocument small;
    OpenOptions options;
    options.memoryBudget = workingMemoryCost(64, 64) + 4000;
    const OpenResult refused = openAnimationFile(small, writeFile(dir, "hundred.gif", TinyGif::make(64, 64, 100)), options);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("100 frames of 64 x 64 pixels need about")))
        << refused.error.toStdString();
    EXPECT_TRUE(small.isEmpty());
}

TEST(OpenAnimationLimits, TheBudgetCountsTheDocumentAlreadyThereAndCannotOverflow)
{
    AnimationDocument doc;
    test::fillDocument(doc, 2, 100, 100);
    const uint64_t held = documentMemoryCost(doc);
    EXPECT_EQ(held, doc.storedPicture(0).storedBytes() + doc.storedPicture(1).storedBytes())
        << "layers that share the strip pictures cost nothing more";
    const uint64_t oneMore = held + framesMemoryCost(1, 100, 100) + workingMemoryCost(100, 100);
    EXPECT_TRUE(fitsMemoryBudget(doc, 1, 100, 100, oneMore));
    EXPECT_FALSE(fitsMemoryBudget(doc, 1, 100, 100, oneMore - 1));
    // A layer split for editing counts its own pixels.
    doc.layer(1).bitmapForWriting();
    EXPECT_EQ(documentMemoryCost(doc), held + 100 * 100 * 3);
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
