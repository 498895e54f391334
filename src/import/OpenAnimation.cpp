// Opening a GIF or a picture into the document.
#include "import/OpenAnimation.h"

#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "import/PictureReader.h"
#include "output/AppendGifAsFrames.h"
#include "output/gif/GifReader.h"
#include "platform/WorkingSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QPainter>
#include <algorithm>
#include <new>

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

OpenResult readAndAppendGif(AnimationDocument& document, const QString& path, const OpenOptions& options,
                            bool firstFile)
{
    OpenResult result;
    gif::GifReader reader;
    gif::GifReadResult read = reader.loadFromFile(QFile::encodeName(path).toStdString());
    if (read.model.frames.empty()) {
        result.error = tr("Cannot read the GIF file %1: %2")
                           .arg(QDir::toNativeSeparators(path),
                                QString::fromStdString(read.error ? read.error.message : gif::describeEnding(read)));
        return result;
    }
    // A damaged file keeps the frames read before the damage.
    AppendGifOptions append;
    append.fileName = path;
    append.firstFile = firstFile;
    append.takeLoopCount = firstFile;
    append.takeTrailingComment = firstFile && options.takeTrailingComment;
    append.fillColour = options.fillColour;
    append.cancelRequested = options.cancelRequested;
    append.serveEvents = options.serveEvents;
    const AppendGifResult appended = AppendGifAsFrames(document, read.model, append);
    if (!appended.error.isEmpty()) {
        result.error = tr("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), appended.error);
        return result;
    }
    result.framesAdded = appended.framesAdded;
    result.cancelled = appended.cancelled;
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
    // Frames are 24-bit: translucent areas are laid over white.
    if (picture.hasAlphaChannel()) {
        QImage flat(picture.size(), QImage::Format_RGB888);
        if (flat.isNull()) {
            result.error = notEnoughMemory(path);
            return result;
        }
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, picture);
        picture = flat;
    }
    const FrameParams p = stillPictureParams(path, picture.size());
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
    document.setCanvasSize(document.picture(0).width(), document.picture(0).height());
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

// The loaded frames take the place of the edited document, which then takes
// its values from frame 0 and the loop count of the file.
void replaceByLoaded(AnimationDocument& document, AnimationDocument& loaded)
{
    document.takeContentsOf(loaded);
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

} // namespace

OpenResult openAnimationFile(AnimationDocument& document, const QString& path, const OpenOptions& options)
{
    AnimationDocument::BulkOperation busy(document);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    OpenResult result;
    // Read apart: a file that cannot be read, a cancel or an allocation
    // failure leaves the edited document as it was.
    AnimationDocument loaded;
    prepareFresh(loaded, document);
    try {
        if (!QFileInfo(absolute).isFile())
            result.error = tr("The file %1 does not exist.").arg(QDir::toNativeSeparators(absolute));
        else if (looksLikeGif(absolute))
            result = appendGifFile(loaded, absolute, options, true);
        else
            result = appendPictureFile(loaded, absolute);
    } catch (const std::bad_alloc&) {
        loaded.clearDocument();
        result = OpenResult{};
        result.error = outOfMemoryText(absolute);
    }
    // The decoded file is gone now; hand its pages back to the system.
    trimWorkingSet();
    if (!result.error.isEmpty() || result.cancelled)
        return result;
    if (loaded.isEmpty()) {
        result.error = tr("The file %1 holds no frames.").arg(QDir::toNativeSeparators(absolute));
        return result;
    }
    replaceByLoaded(document, loaded);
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
    replaceByLoaded(document, loaded);
    return result;
}

} // namespace tessaly
