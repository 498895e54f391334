// Frame-order commands. Moves go through AnimationDocument::moveFrame, which
// moves the layer with its strip entry and lets the selection follow.
#include "editor/FrameOrderCommands.h"

#include "document/AnimationDocument.h"
#include "undo/UndoJournal.h"

namespace tessaly {

namespace {

// Tracks where each originally selected frame stands while frames move.
class FrameTracker {
public:
    // Slot i of m_order holds the original index of the frame now standing at i, so at the start
    // each slot holds its own number.
    explicit FrameTracker(int count)
    {
        for (int i = 0; i < count; ++i)
            m_order.append(i);
    }
    int positionOf(int originalIndex) const { return int(m_order.indexOf(originalIndex)); }
    // The entry is taken out before it is inserted, so `to` is the final position: in 0 1 2 3,
    // move(0, 2) gives 1 2 0 3.
    void move(int from, int to)
    {
        const int id = m_order.takeAt(from);
        m_order.insert(to, id);
    }

private:
    QList<int> m_order;
};

void recordNewPositions(UndoStep* step, const QList<int>& selected, const FrameTracker& tracker)
{
    // AddUndoStep may hand back null; the frames have moved by then and there is no step to
    // complete.
    if (!step)
        return;
    if (selected.size() == 1) {
        step->fNewPos = tracker.positionOf(selected.front());
        return;
    }
    // The lists run in parallel: NewPosList[k] is where the frame that stood at InvertSelList[k]
    // ended up. A single frame uses fNewPos instead.
    step->InvertSelList = selected;
    for (int original : selected)
        step->NewPosList.append(tracker.positionOf(original));
}

void moveTracked(AnimationDocument& doc, FrameTracker& tracker, int original, int to)
{
    // Earlier moves may have shifted this frame, so its place is looked up each time. Document and
    // tracker must make the same move, or every later lookup would be wrong.
    const int from = tracker.positionOf(original);
    doc.moveFrame(from, to);
    tracker.move(from, to);
}

} // namespace

bool canMoveSelectedFrames(const AnimationDocument& document)
{
    // With every frame selected a move (round the ends) gives the same order.
    const qsizetype selected = document.selectedIndexes().size();
    return document.frameCount() > 1 && selected > 0 && selected < document.frameCount();
}

bool canReverseAnimation(const AnimationDocument& document)
{
    return document.frameCount() > 1;
}

bool canReverseSelectedFrames(const AnimationDocument& document)
{
    return document.selectedIndexes().size() > 1;
}

void moveSelectedFramesLeft(EditContext context)
{
    AnimationDocument& doc = context.document;
    const QList<int> selected = doc.selectedIndexes();
    if (!canMoveSelectedFrames(doc))
        return;
    // The check above rules out an empty selection, so front() is valid.
    const int first = selected.front();
    const int n = int(selected.size());
    FrameTracker tracker(doc.frameCount());

    if (first > 0) {
        UndoStep* step = context.journal.AddUndoStep(first, UndoOp::MoveLeft2, n);
        // Going from last to first into the same slot gathers a scattered selection into a block
        // in its old order. With frames 0 to 4 and 2 and 4 selected, 4 goes to slot 1 (0 4 1 2 3),
        // then 2 goes there (0 2 4 1 3).
        for (int k = n - 1; k >= 0; --k)
            moveTracked(doc, tracker, selected[k], first - 1);
        recordNewPositions(step, selected, tracker);
    } else {
        UndoStep* step = context.journal.AddUndoStep(first, UndoOp::MoveLeft1, n);
        const int count = doc.frameCount();
        // Frame 0 is selected, so the block wraps to the end, filled from the last slot backwards.
        // With 0 and 2 of five selected, 2 goes to slot 4 (0 1 3 4 2), then 0 to slot 3 (1 3 4 0
        // 2).
        for (int k = 0; k < n; ++k)
            moveTracked(doc, tracker, selected[n - 1 - k], count - k - 1);
        recordNewPositions(step, selected, tracker);
    }
    doc.loadFrameLayer(doc.currentIndex());
}

void moveSelectedFramesRight(EditContext context)
{
    AnimationDocument& doc = context.document;
    const QList<int> selected = doc.selectedIndexes();
    if (!canMoveSelectedFrames(doc))
        return;
    const int first = selected.front();
    const int last = selected.back();
    const int n = int(selected.size());
    FrameTracker tracker(doc.frameCount());

    if (last == doc.frameCount() - 1) {
        UndoStep* step = context.journal.AddUndoStep(first, UndoOp::MoveRight1, n);
        // The last frame is selected, so the block wraps to the front. With 1 and 4 of five
        // selected, the result is 1 4 0 2 3.
        for (int k = 0; k < n; ++k)
            moveTracked(doc, tracker, selected[k], k);
        recordNewPositions(step, selected, tracker);
    } else {
        UndoStep* step = context.journal.AddUndoStep(first, UndoOp::MoveRight2, n);
        // Slot last + 1 exists because the last frame is not selected. Each removal shifts the
        // frames placed earlier one to the left, which keeps their order: with 0 and 2 of five
        // selected, 1 2 3 0 4, then 1 3 0 2 4.
        for (int k = 0; k < n; ++k)
            moveTracked(doc, tracker, selected[k], last + 1);
        recordNewPositions(step, selected, tracker);
    }
    doc.loadFrameLayer(doc.currentIndex());
}

void invertAnimation(EditContext context)
{
    AnimationDocument& doc = context.document;
    if (!canReverseAnimation(doc))
        return;
    const QList<int> selection = doc.selectedIndexes();
    const int current = doc.currentIndex();
    context.journal.AddUndoStep(0, UndoOp::Invert, 1);
    // Sending the front frame to an ever lower slot reverses the order: 0 1 2 3 becomes 1 2 3 0,
    // then 2 3 1 0, then 3 2 1 0.
    for (int d = doc.frameCount() - 1; d >= 0; --d)
        doc.moveFrame(0, d);
    // The selection keeps its numbers and now marks the frames standing there.
    doc.setSelection(selection, current);
    doc.loadFrameLayer(current);
}

void invertSelectedFrames(EditContext context)
{
    AnimationDocument& doc = context.document;
    const QList<int> selected = doc.selectedIndexes();
    if (!canReverseSelectedFrames(doc))
        return;
    const int current = doc.currentIndex();
    // The slots alone describe the change, since swapping the same pairs again restores the order.
    if (UndoStep* step = context.journal.AddUndoStep(current, UndoOp::InvertSel, 1))
        step->InvertSelList = selected;
    // Swaps pairs from the outside in; a middle frame of an odd selection stays. The two moves
    // cancel out for the frames between: with a = 1 and b = 4, 0 1 2 3 4 becomes 0 4 1 2 3, then 0
    // 4 2 3 1.
    for (int i = 0, j = int(selected.size()) - 1; i < j; ++i, --j) {
        const int a = selected[i];
        const int b = selected[j];
        doc.moveFrame(b, a);     // b lands at a, a shifts to a + 1
        doc.moveFrame(a + 1, b); // a lands at b
    }
    // The moves carried the selection along with the frames, so the original slots are marked
    // again.
    doc.setSelection(selected, current);
    doc.loadFrameLayer(current);
}

} // namespace tessaly
