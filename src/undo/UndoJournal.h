// The undo journal's recording interface. This first form keeps the steps that
// commands record (operation, frame, count, selection and new positions) so the
// commands can be driven and checked; snapshots and replay come with the full
// journal.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace tessaly {

// Operation strings of the journal.
namespace UndoOp {
inline const QString FramePicture = QString();
inline const QString Palette = QStringLiteral("Palette");
inline const QString Size = QStringLiteral("Size");
inline const QString Insert = QStringLiteral("Insert");
inline const QString InsertTransition = QStringLiteral("Insert_Transition");
inline const QString Delete = QStringLiteral("Delete");
inline const QString DeleteAll = QStringLiteral("DeleteAll");
inline const QString OpenAsNew = QStringLiteral("OpenAsNew");
inline const QString Invert = QStringLiteral("Invert");
inline const QString InvertSel = QStringLiteral("InvertSel");
inline const QString MoveLeft1 = QStringLiteral("MoveLeft_1");
inline const QString MoveLeft2 = QStringLiteral("MoveLeft_2");
inline const QString MoveRight1 = QStringLiteral("MoveRight_1");
inline const QString MoveRight2 = QStringLiteral("MoveRight_2");
inline const QString FrameInfo = QStringLiteral("FrameInfo");
} // namespace UndoOp

struct UndoStep {
    QString Operation;
    int fidx = 0;
    int UndoCountForOneTime = 0;
    bool ApplyFrameInfoToSel = false;
    int fNewPos = -1;
    QList<int> InvertSelList;
    QList<int> NewPosList;
};

class UndoJournal : public QObject {
    Q_OBJECT

public:
    explicit UndoJournal(QObject* parent = nullptr);
    ~UndoJournal() override;

    // Records one step before a command changes the document. Returns the step
    // so the command can add what it learns while changing (new positions), or
    // nullptr when recording is suppressed or the count is below 1.
    UndoStep* AddUndoStep(int frameIndex, const QString& operation, int count, bool fromRedo = false);

    const std::vector<std::unique_ptr<UndoStep>>& UndoList() const { return m_undo; }
    const std::vector<std::unique_ptr<UndoStep>>& RedoList() const { return m_redo; }
    bool isEmpty() const { return m_undo.empty() && m_redo.empty(); }
    void clear();

    bool UndoSuppressed = false;
    bool ApplyToSelectedFrames = true;
    int UndoActionCount = 0;

    // Sets UndoSuppressed for its lifetime and restores the previous value, so
    // an early return or an exception cannot leave recording switched off.
    class Suppress {
    public:
        explicit Suppress(UndoJournal& journal) : m_journal(journal), m_previous(journal.UndoSuppressed)
        {
            m_journal.UndoSuppressed = true;
        }
        ~Suppress() { m_journal.UndoSuppressed = m_previous; }
        Suppress(const Suppress&) = delete;
        Suppress& operator=(const Suppress&) = delete;

    private:
        UndoJournal& m_journal;
        bool m_previous;
    };

signals:
    // Emitted before a step is recorded: playback stops, the caller may
    // prepare the document.
    void aboutToRecord();
    void changed();

private:
    std::vector<std::unique_ptr<UndoStep>> m_undo;
    std::vector<std::unique_ptr<UndoStep>> m_redo;
};

} // namespace tessaly
