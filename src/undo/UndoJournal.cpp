// Recording of undo steps.
#include "undo/UndoJournal.h"

namespace tessaly {

UndoJournal::UndoJournal(QObject* parent)
    : QObject(parent)
{
}

UndoJournal::~UndoJournal() = default;

UndoStep* UndoJournal::AddUndoStep(int frameIndex, const QString& operation, int count, bool fromRedo)
{
    if (UndoSuppressed || count < 1)
        return nullptr;
    emit aboutToRecord();
    auto step = std::make_unique<UndoStep>();
    step->Operation = operation;
    step->fidx = frameIndex;
    step->UndoCountForOneTime = count;
    step->ApplyFrameInfoToSel = ApplyToSelectedFrames;
    if (!fromRedo)
        m_redo.clear(); // a new change makes the redo steps meaningless
    m_undo.push_back(std::move(step));
    ++UndoActionCount;
    emit changed();
    return m_undo.back().get();
}

void UndoJournal::clear()
{
    m_undo.clear();
    m_redo.clear();
    UndoActionCount = 0;
    emit changed();
}

} // namespace tessaly
