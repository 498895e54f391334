// Opening a GIF or a picture into the document.
#include "import/OpenAnimation.h"

#include "document/AnimationDocument.h"
#include "document/DocumentStash.h"
#include "document/MemoryBudget.h"
#include "document/SeeThrough.h"
#include "import/PictureColours.h"
#include "import/PictureReader.h"
#include "output/AppendGifAsFrames.h"
#include "output/gif/GifFrameStream.h"
#include "platform/SystemReason.h"
#include "platform/WorkingSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <algorithm>
#include <new>
#include <sys/stat.h>

namespace tessaly {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("OpenAnimation", text); }

constexpr int kDefaultDelay = 30;

// What a damaged file lost, for a message that does not stop the user.
QString damageNotice(const QString& path, const gif::GifReadResult& read)
{
    const QString name = QFileInfo(path).fileName();
    const int frames = int(read.model.frames.size());
    switch (read.ending) {
    case gif::GifEnding::Complete:
        return {};
    case gif::GifEnding::Damaged:
        return tr("The file %1 is damaged; %2 frames before the damage could be read.").arg(name).arg(frames);
    case gif::GifEnding::FrameLimit:
    case gif::GifEnding::PixelLimit:
        return tr("The file %1 holds more than can be opened; the first %2 frames were read.").arg(name).arg(frames);
    default:
        return tr("The file %1 ends early; %2 frames could be read.").arg(name).arg(frames);
    }
}

void removeFramesFrom(AnimationDocument& document, int first)
{
    QList<int> added;
    for (int i = first; i < document.frameCount(); ++i)
        added.append(i);
    if (!added.isEmpty())
        document.deleteFrames(added);
}

// The file's bytes, refused above the reader's size limit.
bool readFileBytes(const QString& path, uint64_t limit, std::vector<uint8_t>& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = SystemReason::ofText(file.errorString());
        return false;
    }
    if (uint64_t(file.size()) > limit) {
        error = tr("the file is larger than allowed");
        return false;
    }
    bytes.resize(size_t(file.size()));
    if (file.read(reinterpret_cast<char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        error = SystemReason::ofText(file.errorString());
        return false;
    }
    return true;
}

// Frames reach the document as the reader decodes them, so the first one is
// on the canvas after one frame's work and each frame's indexes are dropped
// once it is appended. The frame count of a quick scan stands for the file in
// the memory check, which is made before the first frame is converted.
OpenResult readAndAppendGif(AnimationDocument& document, const QString& path, const OpenOptions& options,
                            bool firstFile)
{
    OpenResult result;
    // Each image is handed over and dropped as it is decoded and its frame
    // goes into the compressed store: the images together may come to far
    // more than one model of them could hold.
    gif::GifReadLimits limits;
    limits.maxTotalPixels = uint64_t(1) << 32;
    std::vector<uint8_t> bytes;
    QString readError;
    if (!readFileBytes(path, limits.maxFileBytes, bytes, readError)) {
        result.error = tr("Cannot read the GIF file %1: %2").arg(QDir::toNativeSeparators(path), readError);
        return result;
    }
    const size_t expected =
        std::clamp<size_t>(gif::GifReader::countFrames(bytes).frames, 1, limits.maxFrames);

    AppendGifOptions append;
    append.fileName = path;
    append.fileBytes = bytes.size();
    append.firstFile = firstFile;
    append.takeLoopCount = firstFile;
    append.takeTrailingComment = firstFile && options.takeTrailingComment;
    append.fillColour = options.fillColour;
    append.memoryBudget = options.memoryBudget;
    GifFrameAppender appender(document, append);
    bool refused = false;
    const gif::GifReadResult read = gif::readGifFrames(bytes, [&](gif::GifReadResult& soFar) {
        gif::GifFrame& frame = soFar.model.frames.back();
        if (soFar.model.frames.size() == 1 && !appender.begin(soFar.model, expected)) {
            refused = !appender.result().error.isEmpty();
            return false;
        }
        appender.appendTaking(soFar.model, frame);
        if (!appender.result().error.isEmpty()) {
            refused = true;
            return false;
        }
        // Shown at once; the rest of the strip fills in behind it.
        if (appender.result().framesAdded == 1 && appender.result().firstIndex == 0)
            document.loadFrameLayer(0);
        std::vector<uint8_t>().swap(frame.indices);
        if (options.serveEvents)
            options.serveEvents();
        if (options.cancelRequested && options.cancelRequested()) {
            appender.result().cancelled = true;
            return false;
        }
        return true;
    }, limits);
    if (refused || read.model.frames.empty()) {
        const QString why = refused ? appender.result().error
                                    : QString::fromStdString(read.error ? read.error.message
                                                                        : gif::describeEnding(read));
        result.error = refused ? tr("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), why)
                               : tr("Cannot read the GIF file %1: %2").arg(QDir::toNativeSeparators(path), why);
        return result;
    }
    appender.finish(read.model);
    result.framesAdded = appender.result().framesAdded;
    result.cancelled = appender.result().cancelled;
    // A damaged file keeps the frames read before the damage.
    result.notice = damageNotice(path, read);
    if (!result.notice.isEmpty() && options.notice)
        options.notice(result.notice);
    return result;
}

QString notEnoughMemory(const QString& path)
{
    return tr("There is not enough memory to open %1.").arg(QDir::toNativeSeparators(path));
}

} // namespace

OpenResult appendGifFile(AnimationDocument& document, const QString& path, const OpenOptions& options,
                         bool firstFile)
{
    const int before = document.frameCount();
    try {
        return readAndAppendGif(document, path, options, firstFile);
    } catch (const std::bad_alloc&) {
        // Half a file is not what the user asked for; free what it took.
        removeFramesFrom(document, before);
        OpenResult result;
        result.error = notEnoughMemory(path);
        return result;
    }
}

OpenResult appendPictureFile(AnimationDocument& document, const QString& path)
{
    OpenResult result;
    QString readError;
    QImage picture;
    try {
        picture = readPicture(path, &readError, kMaxPicturePixels);
    } catch (const std::bad_alloc&) {
        result.error = notEnoughMemory(path);
        return result;
    }
    if (picture.isNull()) {
        result.error = tr("Cannot read the picture %1: %2").arg(QDir::toNativeSeparators(path), readError);
        return result;
    }
    if (!fitsMemoryBudget(document, 1, uint64_t(picture.width()), uint64_t(picture.height()))) {
        result.error = tr("Cannot open %1: the animation would need more memory than it may use (%2 MB).")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(kDocumentMemoryBudget >> 20);
        return result;
    }
    try {
        picture = addedFramePicture(picture);
    } catch (const std::bad_alloc&) {
        result.error = notEnoughMemory(path);
        return result;
    }
    FrameParams p = stillPictureParams(path, picture.size());
    // See-through pixels show as transparency on in the frame's panel.
    p.GIF_FlagTranspColor = hasSeeThroughPixels(picture);
    document.setCurrentIndex(document.appendFrame(picture, p));
    result.framesAdded = 1;
    return result;
}

FrameParams stillPictureParams(const QString& fileName, QSize size)
{
    FrameParams p;
    p.FileName = fileName;
    p.Width = p.GIF_WinWidth = size.width();
    p.Height = p.GIF_WinHeight = size.height();
    p.GIF_Action = DisposalBackground;
    p.GIF_DelayTime = kDefaultDelay;
    p.GIF_Background = p.GIF_TranspColor = RgbTriple{255, 255, 255};
    p.BitsPerSample = 8;
    p.SamplesPerPixel = 256;
    return p;
}

bool looksLikeGif(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    return head.left(3).compare("GIF", Qt::CaseInsensitive) == 0
        || (head.size() >= 7 && head.mid(4, 3).compare("GIF", Qt::CaseInsensitive) == 0);
}

void ActionsAfterLoading(AnimationDocument& document, int firstNewFrame)
{
    if (document.isEmpty())
        return;
    document.canvas().objects().clear();
    const int first = std::clamp(firstNewFrame, 0, document.frameCount() - 1);
    document.setCurrentIndex(first);
    document.setCanvasSize(document.pictureSize(0).width(), document.pictureSize(0).height());
    for (int i = 0; i < document.frameCount(); ++i) {
        if (document.params(i).GIF_DelayTime == 0) {
            FrameParams p = document.params(i);
            p.GIF_DelayTime = kDefaultDelay;
            document.setParams(i, p);
        }
    }
    DocumentFlags& flags = document.flags();
    flags.DefaultDelay = document.params(0).GIF_DelayTime;
    flags.DocumentOpen = true;
}

namespace {

// A document of its own for a file being opened, drawn like the edited one.
void prepareFresh(AnimationDocument& fresh, const AnimationDocument& like)
{
    fresh.canvas().setDisplaySettings(like.canvas().displaySettings());
}

QString outOfMemoryText(const QString& path)
{
    return tr("There is not enough memory to open %1; the animation is left as it was.")
        .arg(QDir::toNativeSeparators(path));
}

// A document whose frames were just loaded takes its values from frame 0 and
// the loop count of the file.
void takeFileValues(AnimationDocument& document)
{
    ActionsAfterLoading(document, 0);
    // The repeat controls take the loop count of the file: 0 repeats forever,
    // an animation without a looping extension plays once.
    AnimationSettings animation = document.animation();
    const int loops = document.flags().LoopCountFromFile;
    animation.repeatForever = loops == 0;
    animation.repeatCount = loops > 0 ? loops : loops == kNoLoopExtension ? 0 : 1;
    animation.background = document.params(0).GIF_Background;
    document.setAnimation(animation);
    document.setCurrentIndex(0);
    document.loadFrameLayer(0);
}

// A regular file, links followed: devices and pipes never end or block.
bool isRegularFile(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

OpenResult openAnimationFile(AnimationDocument& document, const QString& path, const OpenOptions& options)
{
    AnimationDocument::BulkOperation busy(document);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    OpenResult result;
    const QFileInfo file(absolute);
    if (!file.exists()) {
        result.error = tr("The file %1 does not exist.").arg(QDir::toNativeSeparators(absolute));
        return result;
    }
    if (file.isDir()) {
        result.error = tr("%1 is a folder, not a file.").arg(QDir::toNativeSeparators(absolute));
        return result;
    }
    if (!isRegularFile(absolute)) {
        result.error = tr("%1 is not a file that can be opened (a device or a pipe).")
                           .arg(QDir::toNativeSeparators(absolute));
        return result;
    }
    // The frames go straight into the edited document so that they show as
    // they arrive; what it held waits apart and comes back whole when the
    // file cannot be read, the load is cancelled or memory runs out.
    DocumentStash previous(document);
    try {
        if (looksLikeGif(absolute))
            result = appendGifFile(document, absolute, options, true);
        else
            result = appendPictureFile(document, absolute);
    } catch (const std::bad_alloc&) {
        result = OpenResult{};
        result.error = outOfMemoryText(absolute);
    }
    if (result.error.isEmpty() && !result.cancelled && document.isEmpty())
        result.error = tr("The file %1 holds no frames.").arg(QDir::toNativeSeparators(absolute));
    if (!result.error.isEmpty() || result.cancelled) {
        previous.putBack();
        trimWorkingSet();
        return result;
    }
    previous.drop();
    // The decoded file and the old frames are gone now; hand their pages
    // back to the system.
    trimWorkingSet();
    takeFileValues(document);
    return result;
}

OpenResult openGifModel(AnimationDocument& document, const gif::GifModel& model, const QString& path,
                        const OpenOptions& options)
{
    AnimationDocument::BulkOperation busy(document);
    AnimationDocument loaded;
    prepareFresh(loaded, document);
    OpenResult result;
    try {
        AppendGifOptions append;
        append.fileName = path;
        append.cancelRequested = options.cancelRequested;
        append.serveEvents = options.serveEvents;
        const AppendGifResult appended = AppendGifAsFrames(loaded, model, append);
        result.framesAdded = appended.framesAdded;
        result.cancelled = appended.cancelled;
    } catch (const std::bad_alloc&) {
        result = OpenResult{};
        result.error = outOfMemoryText(path);
        return result;
    }
    if (result.cancelled)
        return result;
    if (loaded.isEmpty()) {
        result.error = tr("The file %1 holds no frames.").arg(QDir::toNativeSeparators(path));
        return result;
    }
    document.takeContentsOf(loaded);
    takeFileValues(document);
    return result;
}

} // namespace tessaly
