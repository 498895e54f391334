// Save As: build, apply, write, check, reload.
#include "output/SaveAsOperation.h"

#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "output/gif/AtomicFile.h"
#include "platform/SystemReason.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly {

// Takes a Save As from the document through the preview to a file, and then back into the
// document. build() fills m_preview, bringUpToDate() encodes again only when the chosen options
// are not the ones shown, and save() writes whatever m_preview.result() holds. save() applies no
// options itself, so changed ones must go through bringUpToDate() first.
QString writeSaveAsBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    const FileWriteResult written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    return SystemReason::ofWrite(written, path);
}

namespace {

// The file must hold exactly the bytes that were previewed.
bool fileHolds(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    // Comparing sizes first avoids reading a file that cannot match.
    if (!file.open(QIODevice::ReadOnly) || file.size() != qint64(bytes.size()))
        return false;
    const QByteArray read = file.readAll();
    // readAll() may return less than the size promised, and std::equal walks bytes.size()
    // elements, so the length is checked again before comparing.
    return read.size() == qsizetype(bytes.size())
        && std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(read.constData()));
}

} // namespace

SaveAsOperation::SaveAsOperation(AnimationDocument& document, UndoJournal& journal)
    : m_document(document)
    , m_journal(journal)
{
}

bool SaveAsOperation::build(gif::FullColourMethod fullColour)
{
    m_document.flushCanvasCommit();
    return m_preview.build(m_document, fullColour);
}

bool SaveAsOperation::bringUpToDate(const SaveAsOptions& chosen)
{
    return m_preview.shows(chosen) || m_preview.apply(chosen);
}

SaveAsOperation::Outcome SaveAsOperation::save(const QString& path, const std::function<void()>& serveEvents)
{
    Outcome outcome;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::vector<uint8_t>& bytes = m_preview.result();
    const QString writeError = writeSaveAsBytes(absolute, bytes);
    // An empty text means the write succeeded.
    if (!writeError.isEmpty()) {
        outcome.error = tr("Cannot save %1: %2").arg(QDir::toNativeSeparators(absolute), writeError);
        return outcome;
    }
    outcome.written = true;
    // Whatever happens next, the animation is saved.
    m_document.flags().DocumentModified = false;
    m_journal.clear();
    if (!fileHolds(absolute, bytes)) {
        outcome.error = tr("The animation was saved to %1, but reading it back failed; the editor keeps the "
                           "animation as it was.")
                            .arg(QDir::toNativeSeparators(absolute));
        return outcome;
    }

    // Taken before the reload, which replaces the document's frames.
    const int current = m_document.currentIndex();
    OpenOptions options;
    options.serveEvents = serveEvents;
    OpenResult reload;
    {
        // The inner block ends the suppression before the journal is cleared below.
        UndoJournal::Suppress quiet(m_journal);
        reload = openGifModel(m_document, m_preview.shownModel(), absolute, options);
    }
    // On this path written stays true while reloaded stays false, so the caller can tell a failed
    // reload from a failed write.
    if (!reload.ok()) {
        outcome.error = reload.error;
        return outcome;
    }
    m_journal.clear();
    m_document.flags().DocumentModified = false;
    // The strip, the canvas and the status bar all show the frame that was
    // current before the save.
    if (current > 0 && current < m_document.frameCount()) {
        // Reached only when the index still exists: with frame 7 current and 6 frames reloaded,
        // the selection stays where the reload left it.
        m_document.setCurrentIndex(current);
        m_document.loadFrameLayer(current);
    }
    outcome.reloaded = true;
    return outcome;
}

} // namespace tessaly
