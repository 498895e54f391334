// The recovery copy of the edited animation: a project file in the user data
// folder, rewritten a few seconds after the last change while there are
// unsaved changes, removed when the editor ends normally. A copy found at
// start is what an unclean end left behind.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <thread>

namespace tessaly {

class AnimationDocument;
class UndoJournal;

class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    static constexpr int kWriteDelayMs = 3000;

    // What a start finds at the copy's place.
    struct Found {
        int frames = 0;
        QDateTime changed;
    };

    // `hasUnsavedChanges` decides whether the document is worth a copy; the
    // copy lives at `path`. An empty path keeps no copy at all.
    RecoveryCopy(QString path, AnimationDocument& document, std::function<bool()> hasUnsavedChanges,
                 QObject* parent = nullptr);
    // Waits for a write that is still running.
    ~RecoveryCopy() override;

    // "recovery.tsproj" in the folder, empty when the folder is.
    static QString pathIn(const QString& userDataFolder);

    const QString& path() const { return m_path; }
    void setWriteDelay(int ms) { m_timer.setInterval(ms); }
    // Changes are ignored while off: the start-up question must not see
    // its copy rewritten or removed by a change made while it is open.
    void setWatching(bool watching);
    bool writePending() const { return m_timer.isActive() || m_writer.joinable(); }
    // Waits until a write in the background has ended (tests, the close).
    void waitForWrite();

    // Brings the copy in line with the document at once: written while there
    // are unsaved changes, removed otherwise. A document that is loading is
    // left for the next change. Returns the error of a failed write.
    QString update();
    void remove();

    // A copy that holds frames; nothing for a missing or unreadable one.
    std::optional<Found> find() const;
    // The start-up question about a found copy.
    static QString questionText(const Found& found);
    // Replaces the document with the copy, which then counts as changed (it
    // was never saved); the copy stays until the next update. Returns the
    // error text, empty on success.
    QString restoreInto(UndoJournal& journal);

signals:
    void writeFailed(const QString& error);

private:
    void documentChanged();
    // What the timer does: the same as update(), but the frames are encoded
    // and written on a thread of their own, so a long animation does not
    // hold the window still a few seconds after every edit.
    void updateInBackground();
    void writeEnded(const QString& error);
    bool worthACopy();

    QString m_path;
    AnimationDocument& m_document;
    std::function<bool()> m_hasUnsavedChanges;
    QTimer m_timer;
    QString m_lastError;
    bool m_watching = true;
    std::thread m_writer;
    bool m_writeAgain = false; // a change came while the writer ran
};

} // namespace tessaly
