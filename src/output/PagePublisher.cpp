// Publishing as a web page (see the header).
#include "output/PagePublisher.h"

#include "app/UserDataFolder.h"
#include "document/AnimationDocument.h"
#include "output/StagedFileSet.h"
#include "output/WebPage.h"
#include "output/gif/AtomicFile.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"
#include "platform/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tessaly {

namespace {


// The picture and the page land together or not at all: a new picture
// beside an old page (or the reverse) would show the wrong animation.
// `failedPath` names the file a failure concerns.
FileWriteResult writePage(const QString& folder, const std::vector<uint8_t>& picture, const QByteArray& page,
                          QString& failedPath)
{
    StagedFileSet set(QFile::encodeName(folder).toStdString());
    const std::string pictureName = std::string(kPublishedImagesFolder) + "/" + kPublishedPictureName;
    FileWriteResult written = set.add(pictureName, picture);
    if (written.ok())
        written = set.add("index.html",
                          std::span(reinterpret_cast<const uint8_t*>(page.constData()), size_t(page.size())));
    if (written.ok())
        written = set.commit();
    failedPath = QFile::decodeName(set.failedPath().c_str());
    return written;
}

// The folders from `path` up to the first one that exists, deepest first:
// the ones making `path` creates, and so the ones a cancel may remove.
QStringList missingFolders(const QString& path)
{
    QStringList missing;
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // If only /a exists, the path /a/b/images gives the list /a/b/images, /a/b.
    while (!QFileInfo::exists(current)) {
        missing.append(current);
        const QString parent = QFileInfo(current).absolutePath();
        // A root is its own parent, so without this test a root that does not exist would keep the
        // loop running for ever.
        if (parent == current)
            break;
        current = parent;
    }
    return missing;
}

// Removes the folders a run made, deepest first, each only while empty.
void removeMadeFolders(const QStringList& made)
{
    for (const QString& folder : made)
        if (!QDir().rmdir(folder))
            break;
}

gif::Rgb toRgb(RgbTriple c)
{
    return gif::Rgb{c.red, c.green, c.blue};
}

} // namespace

std::optional<LoopSetting> publishedLoopSetting(const AnimationDocument& document)
{
    const AnimationSettings& a = document.animation();
    if (a.repeatForever)
        return LoopSetting{true, 0};
    // The cap comes before the narrowing to 16 bits, which alone would turn a count of 65537 into
    // 1.
    if (a.repeatCount > 1)
        return LoopSetting{true, uint16_t(std::min(a.repeatCount, int(gif::GifWriter::kMaxRepeatCount)))};
    if (a.repeatCount == 1)
        return LoopSetting{false, 1};
    return std::nullopt;
}

QString webPreviewFolder()
{
    return UserDataFolderPath() + QStringLiteral("web_preview");
}

// The passes hand whole byte streams to each other, and the writer, the first buffer and the
// optimizer are each emptied once the next stage has taken over, which limits how many copies of
// the animation are held at once.
PagePublisher::Gif PagePublisher::encodeGif()
{
    Gif out;
    // This helper and the next move `out` away, so they may only be called as the value of a
    // return statement.
    const auto cancelled = [&out] {
        out.cancelled = true;
        return std::move(out);
    };
    const auto failed = [&out](const gif::GifError& error) {
        out.error = QString::fromStdString(error.message);
        return std::move(out);
    };
    const std::optional<LoopSetting> loop = publishedLoopSetting(m_document);
    const auto applyLoop = [&loop](gif::GifWriter& writer) {
        if (loop) {
            writer.setLooping(loop->looping);
            writer.setRepeatCount(loop->repeatCount);
        }
    };

    // First pass: the frames and the animation values into the writer.
    gif::GifWriter writer;
    if (!fillGifWriter(m_document, writer, [this] { return keepGoing(); }))
        return cancelled();
    writer.setBackgroundColor(toRgb(m_document.animation().background));
    // These values are what a document with a repeat count of 0 ends up with in this pass, since
    // applyLoop does nothing when there is no loop setting.
    writer.setLooping(false);
    writer.setRepeatCount(0);
    applyLoop(writer);
    std::vector<uint8_t> first;
    if (gif::GifError error = writer.saveToBuffer(first))
        return failed(error);
    writer.clear();

    // Second pass: read back; every image takes its frame's interlacing and
    // its own colour map is packed.
    gif::GifOptimizer optimizer;
    if (gif::GifError error = optimizer.load_from_buffer(first))
        return failed(error);
    // Swapping with an empty vector gives the memory back at once, where clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(first);
    for (size_t k = 0; k < optimizer.model().frames.size(); ++k) {
        // Images and document frames are matched by position; an image beyond the last frame keeps
        // the flag it was read with.
        if (k < size_t(m_document.frameCount()))
            optimizer.set_interlaced(k, m_document.params(int(k)).GIF_Interlaced);
        // Only an image with a colour table of its own is packed; one without has nothing here to
        // pack.
        if (!optimizer.model().frames[k].localColorTable.empty())
            optimizer.optimize_color_map(int(k));
        if (!keepGoing())
            return cancelled();
    }
    std::vector<uint8_t> second;
    if (gif::GifError error = optimizer.save_to_buffer(second))
        return failed(error);
    optimizer.clear();
    if (!keepGoing())
        return cancelled();

    // Third pass: the writer takes the stream back and the loop setting is
    // set once more. The writer does not interlace by itself, so each image
    // keeps the interlacing the second pass gave it.
    gif::GifReadResult read = gif::GifReader().loadFromBuffer(second);
    if (!read.ok())
        return failed(read.error);
    writer.loadFromModel(read.model);
    applyLoop(writer);
    gif::GifModel model;
    if (gif::GifError error = writer.buildModel(model))
        return failed(error);
    // The flags are copied by index from the model that was read to the one rebuilt from it, and
    // both sizes are checked so that differing counts cannot run past either list.
    for (size_t k = 0; k < model.frames.size() && k < read.model.frames.size(); ++k)
        model.frames[k].interlaced = read.model.frames[k].interlaced;
    if (gif::GifError error = gif::writeGifModel(model, out.bytes))
        return failed(error);
    return out;
}

PublishResult PagePublisher::publish(const QString& folder, const QString& title)
{
    PublishResult result;
    if (folder.trimmed().isEmpty()) {
        result.error = tr("Choose a folder for the web page first.");
        return result;
    }
    if (m_document.isEmpty()) {
        result.error = tr("The animation has no frames to publish.");
        return result;
    }
    const QDir target(folder);
    const QString imagesFolder = target.absoluteFilePath(QLatin1String(kPublishedImagesFolder));
    const QString pagePath = target.absoluteFilePath(QStringLiteral("index.html"));

    const QStringList made = missingFolders(imagesFolder);
    // Likewise the pictures' folder: a link in its place goes, a folder comes.
    if (QFileInfo(imagesFolder).isSymLink())
        QFile::remove(imagesFolder);
    if (!QDir().mkpath(imagesFolder)) {
        removeMadeFolders(made);
        result.error = tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(imagesFolder));
        return result;
    }
    const Gif encoded = encodeGif();
    if (encoded.cancelled || !encoded.error.isEmpty()) {
        removeMadeFolders(made);
        result.status = encoded.cancelled ? PublishResult::Status::Cancelled : PublishResult::Status::Failed;
        if (!encoded.cancelled)
            result.error = tr("Cannot build the GIF: %1").arg(encoded.error);
        return result;
    }

    const AnimationSettings& a = m_document.animation();
    const QByteArray page = webPageBytes(a.canvasWidth, a.canvasHeight, title, QLatin1String(kPublishedPictureName));
    QString failedPath;
    if (const FileWriteResult written = writePage(target.absolutePath(), encoded.bytes, page, failedPath);
        !written.ok()) {
        removeMadeFolders(made);
        result.error = tr("Cannot save %1: %2")
                           .arg(QDir::toNativeSeparators(failedPath), SystemReason::ofWrite(written, failedPath));
        return result;
    }
    result.status = PublishResult::Status::Published;
    result.pagePath = pagePath;
    return result;
}

// An empty document has no frame 0 to ask, so its title is empty. Otherwise only the last part of
// the path is used: /work/clip.gif gives clip.gif.
QString PagePublisher::previewTitle(const AnimationDocument& document)
{
    return document.isEmpty() ? QString() : QFileInfo(document.params(0).FileName).fileName();
}

PublishResult PagePublisher::publishPreview(const QString& previewFolder)
{
    PublishResult result = publish(previewFolder, previewTitle(m_document));
    // The blank path is excluded because QDir takes an empty path as the working directory, and
    // removing that recursively would delete unrelated files.
    if (!result.published() && !previewFolder.trimmed().isEmpty())
        QDir(previewFolder).removeRecursively();
    return result;
}

} // namespace tessaly
