// Recording of undo steps: what each operation keeps, the depth limit and the
// clean-state marker.
#include "undo/UndoJournal.h"

#include "document/AnimationDocument.h"
#include "undo/UndoOperations.h"

namespace tessaly {

// Records undo steps and looks after both step lists. Both AddUndoStep overloads lead to record(),
// which announces the recording, has keepForUndo() copy what the operation needs from the
// document, and only then empties the redo list and appends the step. The operation string, mapped
// by undoKindOf(), decides what is copied. Frame snapshots belong to m_store, so code that
// discards a step first releases its frames there. Recording has to come before the command's
// change, because the document is read as it stands.
UndoJournal::UndoJournal(QObject* parent)
    : QObject(parent)
{
}

UndoJournal::~UndoJournal()
{
    // Done in the destructor body, while m_store still exists to take the frames back.
    releaseAll(m_undo);
    releaseAll(m_redo);
}

namespace {

// Steps whose frames are kept as pictures or parameters; the others know
// their frames from the operation.
bool keepsNamedFrames(const QString& operation)
{
    // True for "", "Size", "Palette" and "FrameInfo", and also for a string undoKindOf() doesn't
    // recognise, since that falls through to Frames.
    const UndoKind kind = undoKindOf(operation);
    return kind == UndoKind::Frames || kind == UndoKind::Params;
}

} // namespace

UndoStep* UndoJournal::AddUndoStep(int frameIndex, const QString& operation, int count, bool fromRedo)
{
    // With no named frames, keepForUndo() works out the frames from the count: one means
    // `frameIndex`, more means the whole document or the selection, depending on the kind.
    return record(frameIndex, operation, count, nullptr, fromRedo);
}

UndoStep* UndoJournal::AddUndoStep(const QString& operation, const StepFrames& frames)
{
    // Leaves before front() is called on an empty list, and before any signal is sent.
    if (frames.indexes.isEmpty())
        return nullptr;
    return record(frames.indexes.front(), operation, int(frames.indexes.size()), &frames, false);
}

UndoStep* UndoJournal::record(int frameIndex, const QString& operation, int count, const StepFrames* frames,
                              bool fromRedo)
{
    // Checked ahead of the signal and the redo cleanup, so a suppressed or empty recording has no
    // side effects at all.
    if (m_undoSuppressed || count < 1)
        return nullptr;
    // Sent before keepForUndo() reads the document, so what a directly connected slot prepares is
    // part of the kept state.
    emit aboutToRecord();
    auto step = std::make_unique<UndoStep>();
    step->Operation = operation;
    step->fidx = frameIndex;
    step->UndoCountForOneTime = count;
    // Set by every recording, so no step reads what an earlier one left.
    m_applyToSelectedFrames = frames ? frames->selection : !(count > 1 && keepsNamedFrames(operation));
    // Without named frames, "Size" with count 5 gives false (every frame), while count 1 or
    // "Delete" gives true.
    step->ApplyFrameInfoToSel = m_applyToSelectedFrames;
    if (m_document) {
        try {
            keepForUndo(*step, frames);
        } catch (const SnapshotError& error) {
            // The step is in neither list yet, so giving back its frames is the whole cleanup;
            // undo and redo steps stay as they were.
            m_store.release(step->frames);
            emit recordingFailed(tr("The change was not made, because it could not be made undoable: %1")
                                     .arg(QString::fromUtf8(error.what())));
            throw;
        }
    }
    if (!fromRedo)
        releaseAll(m_redo); // a new change makes the redo steps meaningless
    push(m_undo, std::move(step));
    emit changed();
    // Steps are held by pointer, so this address survives growth of the list; it ends when the
    // step is undone, dropped or cleared.
    return m_undo.back().get();
}

void UndoJournal::keepForUndo(UndoStep& step, const StepFrames* named)
{
    const AnimationDocument& doc = *m_document;
    step.selection = doc.selectedIndexes();
    step.current = doc.currentIndex();
    step.values = takeDocumentValues(doc);
    const int count = step.UndoCountForOneTime;
    switch (undoKindOf(step.Operation)) {
    case UndoKind::Move:
        // For a single frame the selection overrides the index passed in. The command must later
        // add the new positions in the same order as InvertSelList, because replay pairs the two
        // lists by place.
        if (count == 1 && !step.selection.isEmpty())
            step.fidx = step.selection.first();
        step.InvertSelList = step.selection;
        break;
    case UndoKind::ReverseSelected:
        step.InvertSelList = step.selection;
        break;
    // Neither needs frames now: reversing again restores the order, and inserted frames are
    // snapshotted by replay just before undo deletes them.
    case UndoKind::Reverse:
    case UndoKind::Inserted:
        break;
    case UndoKind::Deleted: {
        // With count 1 only `fidx` is kept, whatever is selected; a larger count keeps the
        // selection, and "DeleteAll" ignores both.
        const QList<int> frames = step.Operation == UndoOp::DeleteAll ? allFrames(doc)
            : count == 1                                              ? QList<int>{step.fidx}
                                                                      : step.selection;
        step.frames = m_store.keep(doc, frames);
        break;
    }
    case UndoKind::Document:
        step.frames = m_store.keep(doc, allFrames(doc));
        break;
    case UndoKind::Params: {
        // Named frames win over the count; without them, count 1 means `fidx` and anything larger
        // means every frame.
        const QList<int> frames = named ? named->indexes : count == 1 ? QList<int>{step.fidx} : allFrames(doc);
        for (int index : frames)
            step.FrameInfoList.push_back({index, doc.params(index)});
        break;
    }
    case UndoKind::Frames: {
        const QList<int> frames = named ? named->indexes : count == 1 ? QList<int>{step.fidx} : allFrames(doc);
        step.frames = m_store.keep(doc, frames);
        break;
    }
    }
}

void UndoJournal::push(std::vector<std::unique_ptr<UndoStep>>& list, std::unique_ptr<UndoStep> step)
{
    list.push_back(std::move(step));
    if (&list == &m_undo)
        dropOldSteps();
    // Counts undo steps even when the push went to the redo list; Undo() pops its step first, so
    // the number is already right.
    UndoActionCount = int(m_undo.size());
}

void UndoJournal::dropOldSteps()
{
    // A 36th step pushes out the oldest one. Its frames are released before the erase, while the
    // step can still be reached.
    while (int(m_undo.size()) > kMaxSteps) {
        m_store.release(m_undo.front()->frames);
        m_undo.erase(m_undo.begin());
        // The state before the dropped step can no longer be reached.
        m_cleanReachable = false;
    }
}

void UndoJournal::releaseAll(std::vector<std::unique_ptr<UndoStep>>& list)
{
    for (auto& step : list)
        m_store.release(step->frames);
    list.clear();
}

void UndoJournal::clear()
{
    releaseAll(m_undo);
    releaseAll(m_redo);
    UndoActionCount = 0;
    // Makes the present state the clean one again, even if the depth limit had ruled that out
    // before.
    m_cleanReachable = true;
    emit changed();
}

} // namespace tessaly
