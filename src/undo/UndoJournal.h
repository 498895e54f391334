// The undo journal: every command records one step before it changes the
// document, naming the change by an operation string; the step keeps what is
// needed to take the change back (frames, parameters, positions). Undo and Redo
// replay the newest step of their list all or nothing and record its twin in
// the other list. At most 35 steps are kept; a new step empties the redo list.
// Whether the document is clean comes from a marker set at save: undoing back
// to it is clean, dropping a step past it is not.
#pragma once

#include "undo/SnapshotStore.h"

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
// Frames dropped and the delays of the kept ones changed: kept whole.
inline const QString DeleteEveryNth = QStringLiteral("DeleteEveryNth");
inline const QString Invert = QStringLiteral("Invert");
inline const QString InvertSel = QStringLiteral("InvertSel");
inline const QString MoveLeft1 = QStringLiteral("MoveLeft_1");
inline const QString MoveLeft2 = QStringLiteral("MoveLeft_2");
inline const QString MoveRight1 = QStringLiteral("MoveRight_1");
inline const QString MoveRight2 = QStringLiteral("MoveRight_2");
inline const QString FrameInfo = QStringLiteral("FrameInfo");
} // namespace UndoOp

class AnimationDocument;

// The frames a step keeps, named by the command when it records the step.
struct StepFrames {
    QList<int> indexes;    // ascending
    bool selection = true; // they are the selected frames (false: every frame)
};

// The parameters of one frame as a "FrameInfo" step keeps them.
struct FrameInfoEntry {
    int index = 0;
    FrameParams params;
};

// One record of either list (a redo step has the same layout).
struct UndoStep {
    QString Operation;
    int fidx = 0;
    int UndoCountForOneTime = 0;
    bool ApplyFrameInfoToSel = false;
    int fNewPos = -1;
    // Positions of the moved (or reversed) frames before the command, and
    // after it, in the same order.
    QList<int> InvertSelList;
    QList<int> NewPosList;
    // Frames as they were, kept in memory or in this step's own file.
    FrameSet frames;
    std::vector<FrameInfoEntry> FrameInfoList;
    // Animation values and selection to put back with the step.
    DocumentValues values;
    QList<int> selection;
    int current = -1;
};

class UndoJournal : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxSteps = 35;

    explicit UndoJournal(QObject* parent = nullptr);
    ~UndoJournal() override;

    // The document the steps snapshot and replay on. Without one, steps keep
    // their operation and lists only (and cannot be replayed).
    void attach(AnimationDocument* document) { m_document = document; }
    SnapshotStore& snapshots() { return m_store; }

    // Records one step before a command changes the document. Returns the step
    // so the command can add what it learns while changing (new positions), or
    // nullptr when recording is suppressed or the count is below 1. When the
    // step cannot keep what it needs, recordingFailed is emitted and
    // SnapshotError thrown, so the command stops before changing anything.
    // A step over frame pictures or parameters ("", "Size", "Palette",
    // "FrameInfo") keeps frame `frameIndex` when count is 1 and every frame
    // otherwise; a command that changes some of the frames names them with
    // the overload below.
    UndoStep* AddUndoStep(int frameIndex, const QString& operation, int count, bool fromRedo = false);
    // Records a step that keeps exactly `frames`: the frame list is part of
    // the step, so nothing an earlier command left behind can change it.
    UndoStep* AddUndoStep(const QString& operation, const StepFrames& frames);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Replays the newest step. Returns an error text; on error the document
    // and both lists are as they were.
    QString Undo();
    QString Redo();

    // True after clear() (a save or a new document) until a step is recorded,
    // and again when every step since has been undone; false for good once a
    // step from before was dropped by the depth limit.
    bool isClean() const { return m_cleanReachable && m_undo.empty(); }

    const std::vector<std::unique_ptr<UndoStep>>& UndoList() const { return m_undo; }
    const std::vector<std::unique_ptr<UndoStep>>& RedoList() const { return m_redo; }
    bool isEmpty() const { return m_undo.empty() && m_redo.empty(); }
    void clear();

    // Whether recording is switched off; only a Suppress guard switches it.
    bool UndoSuppressed() const { return m_undoSuppressed; }
    // Whether the newest step covers the selected frames (false: every
    // frame). Written by each recording from the frames the command named;
    // nothing decides from it.
    bool ApplyToSelectedFrames() const { return m_applyToSelectedFrames; }
    int UndoActionCount = 0;

    // Sets UndoSuppressed for its lifetime and restores the previous value, so
    // an early return or an exception cannot leave recording switched off.
    class Suppress {
    public:
        explicit Suppress(UndoJournal& journal) : m_journal(journal), m_previous(journal.m_undoSuppressed)
        {
            m_journal.m_undoSuppressed = true;
        }
        ~Suppress() { m_journal.m_undoSuppressed = m_previous; }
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
    void recordingFailed(const QString& message);

private:
    UndoStep* record(int frameIndex, const QString& operation, int count, const StepFrames* frames, bool fromRedo);
    void keepForUndo(UndoStep& step, const StepFrames* frames);
    QString replay(UndoStep& step, UndoStep& twin, bool undoing);
    void push(std::vector<std::unique_ptr<UndoStep>>& list, std::unique_ptr<UndoStep> step);
    void dropOldSteps();
    void releaseAll(std::vector<std::unique_ptr<UndoStep>>& list);

    AnimationDocument* m_document = nullptr;
    SnapshotStore m_store;
    std::vector<std::unique_ptr<UndoStep>> m_undo;
    std::vector<std::unique_ptr<UndoStep>> m_redo;
    bool m_cleanReachable = true;
    bool m_undoSuppressed = false;
    bool m_applyToSelectedFrames = true;
};

} // namespace tessaly
