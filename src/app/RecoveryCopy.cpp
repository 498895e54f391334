// Recovery copy: written through the atomic writer in the project format, so
// that a kill in the middle of a write leaves the previous copy whole and
// vector objects survive.
#include "app/RecoveryCopy.h"

#include "app/ProjectOpening.h"
#include "document/AnimationDocument.h"
#include "project/ProjectFile.h"
#include "undo/UndoOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tessaly {

RecoveryCopy::RecoveryCopy(QString path, AnimationDocument& document, std::function<bool()> hasUnsavedChanges,
                           QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_document(document)
    , m_hasUnsavedChanges(std::move(hasUnsavedChanges))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryCopy::updateInBackground);
    if (m_path.isEmpty())
        return;
    for (auto signal : {&AnimationDocument::cleared, &AnimationDocument::canvasChanged,
                        &AnimationDocument::animationChanged})
        connect(&m_document, signal, this, &RecoveryCopy::documentChanged);
    for (auto signal : {&AnimationDocument::frameInserted, &AnimationDocument::frameRemoved,
                        &AnimationDocument::framePictureChanged, &AnimationDocument::frameParamsChanged})
        connect(&m_document, signal, this, &RecoveryCopy::documentChanged);
    connect(&m_document, &AnimationDocument::frameMoved, this, &RecoveryCopy::documentChanged);
    // A load ends without a change signal of its own when it only restored
    // what was there.
    connect(&m_document, &AnimationDocument::busyChanged, this, &RecoveryCopy::documentChanged);
}

QString RecoveryCopy::pathIn(const QString& userDataFolder)
{
    return userDataFolder.isEmpty() ? QString() : QDir(userDataFolder).filePath(QStringLiteral("recovery.tsproj"));
}

void RecoveryCopy::setWatching(bool watching)
{
    m_watching = watching;
    if (!watching)
        m_timer.stop();
}

void RecoveryCopy::documentChanged()
{
    if (!m_watching)
        return;
    // Restarted on every change, so a burst of edits costs one write.
    m_timer.start();
}

RecoveryCopy::~RecoveryCopy()
{
    waitForWrite();
}

void RecoveryCopy::waitForWrite()
{
    if (m_writer.joinable())
        m_writer.join();
}

// Whether the document should have a copy now; removes the copy when it
// should not. Nothing is decided while a load runs.
bool RecoveryCopy::worthACopy()
{
    m_timer.stop();
    if (m_path.isEmpty() || m_document.isBusy())
        return false;
    if (m_document.isEmpty() || !m_hasUnsavedChanges()) {
        remove();
        return false;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return true;
}

QString RecoveryCopy::update()
{
    waitForWrite();
    if (!worthACopy())
        return {};
    return writeProjectFile(m_document, allFrames(m_document), m_path);
}

void RecoveryCopy::updateInBackground()
{
    if (m_writer.joinable()) {
        m_writeAgain = true; // after the running write
        return;
    }
    if (!worthACopy())
        return;
    // The frames are taken here, on the document's thread; they share the
    // pictures, so the writer reads what the document showed at this moment.
    ProjectFrames frames = takeProjectFrames(m_document, allFrames(m_document));
    m_writer = std::thread([this, frames = std::move(frames), path = m_path] {
        const QString error = writeProjectFile(frames, path);
        QMetaObject::invokeMethod(this, [this, error] { writeEnded(error); }, Qt::QueuedConnection);
    });
}

void RecoveryCopy::writeEnded(const QString& error)
{
    waitForWrite();
    // One message per kind of failure, not one every few seconds.
    if (!error.isEmpty() && error != m_lastError)
        emit writeFailed(error);
    m_lastError = error;
    if (std::exchange(m_writeAgain, false))
        m_timer.start();
}

void RecoveryCopy::remove()
{
    waitForWrite();
    m_timer.stop();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

std::optional<RecoveryCopy::Found> RecoveryCopy::find() const
{
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile())
        return std::nullopt;
    const ProjectReadResult read = readProjectFile(m_path);
    if (!read.error.isEmpty() || read.contents.frames.empty())
        return std::nullopt;
    return Found{int(read.contents.frames.size()), info.lastModified()};
}

QString RecoveryCopy::questionText(const Found& found)
{
    return tr("Tessaly was not closed properly. Restore the animation you were editing (%1 frames, changed at %2)?")
        .arg(found.frames)
        .arg(found.changed.toString(QStringLiteral("HH:mm")));
}

QString RecoveryCopy::restoreInto(UndoJournal& journal)
{
    const QString error = OpenProjectDocument(m_document, journal, m_path, ProjectOpenVariant::StartUp);
    if (error.isEmpty())
        m_document.flags().DocumentModified = true;
    return error;
}

} // namespace tessaly
