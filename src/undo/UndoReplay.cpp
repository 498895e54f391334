// Undo and Redo: replaying the newest step of a list, all or nothing, and
// recording its twin in the other list.
#include "document/AnimationDocument.h"
#include "undo/UndoJournal.h"
#include "undo/UndoOperations.h"

#include <algorithm>

namespace tessaly {

namespace {

// Replays the newest step of one list and leaves its twin in the other. Undo() and Redo() build
// the twin with twinOf(), let replay() load, check and snapshot before it alters the document,
// then release the old step and push the twin. An error text from replay() leaves the step where
// it was, and the twin's frames are given back. Changes of order are all expressed as a
// permutation, which applyOrder() carries out by single frame moves. Positions are checked against
// the current frame count before they are used as indexes.
bool allValid(const QList<int>& indexes, int count)
{
    return std::all_of(indexes.begin(), indexes.end(), [count](int i) { return i >= 0 && i < count; });
}

// Takes its own copy, since sorting must not disturb the caller's pairing of positions. {3, 1, 3}
// sorts to {1, 3, 3}, whose equal neighbours give false.
bool distinct(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    return std::adjacent_find(indexes.begin(), indexes.end()) == indexes.end();
}

// Moves frames so that position p ends up holding the frame that is now at
// order[p]. `order` must be a permutation of 0 .. n-1.
void applyOrder(AnimationDocument& document, const QList<int>& order)
{
    // `now` mirrors the document's order during the moves, so each lookup sees the earlier ones.
    // For order {2, 0, 1}, moving frame 2 to the front gives 2, 0, 1 at once, and the other two
    // positions need no move.
    QList<int> now = allFrames(document);
    for (int p = 0; p < int(order.size()); ++p) {
        const int q = int(now.indexOf(order[p]));
        if (q != p) {
            document.moveFrame(q, p);
            now.move(q, p);
        }
    }
}

// The order that takes the frames now at `from[i]` to `to[i]`; every other
// frame keeps its place in the sequence of unmoved frames (moving frames one
// place never changes the order of the frames that were not selected).
QList<int> orderMoving(const QList<int>& from, const QList<int>& to, int count)
{
    // -1 marks a place not yet taken. `from` and `to` must have equal length and hold distinct,
    // valid positions; replay() checks this before calling.
    QList<int> order(count, -1);
    for (int i = 0; i < int(from.size()); ++i)
        order[to[i]] = from[i];
    int next = 0;
    for (int p = 0; p < count; ++p) {
        if (order[p] >= 0)
            continue;
        // Hands the unmoved frames, in ascending order, to the free places. With 4 frames, from
        // {2} to {1}, order[1] is 2 and the rest fill up to {0, 2, 1, 3}.
        while (from.contains(next))
            ++next;
        order[p] = next++;
    }
    return order;
}

// Copies only what describes the operation. Frames, parameters, values and selection are left out
// because replay() takes them from the document as it is before the replay.
UndoStep twinOf(const UndoStep& step)
{
    UndoStep twin;
    twin.Operation = step.Operation;
    twin.fidx = step.fidx;
    twin.UndoCountForOneTime = step.UndoCountForOneTime;
    twin.ApplyFrameInfoToSel = step.ApplyFrameInfoToSel;
    twin.fNewPos = step.fNewPos;
    twin.InvertSelList = step.InvertSelList;
    twin.NewPosList = step.NewPosList;
    return twin;
}

} // namespace

QString UndoJournal::Undo()
{
    // Nothing to undo gives the same empty text as success; callers can tell them apart with
    // canUndo().
    if (m_undo.empty() || !m_document)
        return {};
    auto twin = std::make_unique<UndoStep>(twinOf(*m_undo.back()));
    const QString error = replay(*m_undo.back(), *twin, true);
    if (!error.isEmpty()) {
        m_store.release(twin->frames);
        return error;
    }
    // The old step goes before the twin is pushed, so push() counts the undo list without it.
    m_store.release(m_undo.back()->frames);
    m_undo.pop_back();
    push(m_redo, std::move(twin));
    emit changed();
    return {};
}

// Mirrors Undo(). The twin goes in through push() and not record(), so the remaining redo steps
// survive while the depth limit still applies.
QString UndoJournal::Redo()
{
    if (m_redo.empty() || !m_document)
        return {};
    auto twin = std::make_unique<UndoStep>(twinOf(*m_redo.back()));
    const QString error = replay(*m_redo.back(), *twin, false);
    if (!error.isEmpty()) {
        m_store.release(twin->frames);
        return error;
    }
    m_store.release(m_redo.back()->frames);
    m_redo.pop_back();
    push(m_undo, std::move(twin));
    emit changed();
    return {};
}

QString UndoJournal::replay(UndoStep& step, UndoStep& twin, bool undoing)
{
    AnimationDocument& doc = *m_document;
    // An edit still waiting on the canvas belongs to the newest step.
    doc.flushCanvasCommit();
    // Until replay() returns, AddUndoStep() records nothing, so changes made by the replay can't
    // add steps or empty the redo list that `step` may belong to.
    Suppress quiet(*this);
    // Read before any change: this is the state the opposite replay will put back.
    twin.selection = doc.selectedIndexes();
    twin.current = doc.currentIndex();
    twin.values = takeDocumentValues(doc);
    const int count = doc.frameCount();
    const QString damaged = tr("The step cannot be replayed on the animation as it is now.");

    // Everything that can fail happens before the document changes.
    std::vector<FrameSnapshot> frames;
    auto loadFrames = [&]() -> QString {
        const QString error = m_store.load(step.frames, frames);
        return error.isEmpty() ? QString() : tr("The saved frames of the step cannot be read: %1").arg(error);
    };
    auto keepTwin = [&](const QList<int>& indexes) -> QString {
        try {
            twin.frames = m_store.keep(doc, indexes);
        } catch (const SnapshotError& error) {
            return tr("The step cannot be replayed: %1").arg(QString::fromUtf8(error.what()));
        }
        return {};
    };

    QList<int> selectAfter = step.selection;
    int currentAfter = step.current;
    switch (undoKindOf(step.Operation)) {
    case UndoKind::Frames: {
        if (QString e = loadFrames(); !e.isEmpty())
            return e;
        // The order matters: load the saved frames, check their positions, keep the present ones
        // for the twin, and only then overwrite.
        if (!allValid(step.frames.indexes, count))
            return damaged;
        if (QString e = keepTwin(step.frames.indexes); !e.isEmpty())
            return e;
        for (const FrameSnapshot& frame : frames)
            replaceFrame(doc, frame);
        break;
    }
    case UndoKind::Params: {
        QList<int> indexes;
        for (const FrameInfoEntry& entry : step.FrameInfoList)
            indexes.append(entry.index);
        if (!allValid(indexes, count))
            return damaged;
        // All present parameters are copied for the twin before the first one is overwritten.
        for (int index : indexes)
            twin.FrameInfoList.push_back({index, doc.params(index)});
        for (const FrameInfoEntry& entry : step.FrameInfoList) {
            doc.setParams(entry.index, entry.params);
            // The layer holds the background as well, so it is set along with the parameters.
            doc.layer(entry.index).setBackground(entry.params.GIF_Background);
        }
        break;
    }
    case UndoKind::Inserted: {
        if (undoing) {
            // A transition removes one frame more than its count: with `fidx` 2 and count 3,
            // frames 2 to 5 are deleted.
            const int added = step.UndoCountForOneTime + (step.Operation == UndoOp::InsertTransition ? 1 : 0);
            QList<int> indexes;
            for (int i = 0; i < added; ++i)
                indexes.append(step.fidx + i);
            if (!allValid(indexes, count))
                return damaged;
            if (QString e = keepTwin(indexes); !e.isEmpty())
                return e;
            doc.deleteFrames(indexes);
        } else {
            // These are the frames the undo put in its twin just before deleting them.
            if (QString e = loadFrames(); !e.isEmpty())
                return e;
            insertFrames(doc, frames);
        }
        break;
    }
    case UndoKind::Deleted: {
        if (undoing) {
            if (QString e = loadFrames(); !e.isEmpty())
                return e;
            // The redo step carries no frames, only the positions to delete again; the frames
            // themselves are back in the document.
            twin.InvertSelList = step.frames.indexes;
            insertFrames(doc, frames);
            if (step.Operation == UndoOp::DeleteAll) {
                selectAfter = {0};
                currentAfter = 0;
            }
        } else {
            const QList<int> indexes = step.InvertSelList;
            if (!allValid(indexes, count))
                return damaged;
            if (QString e = keepTwin(indexes); !e.isEmpty())
                return e;
            doc.deleteFrames(indexes);
        }
        break;
    }
    case UndoKind::Document: {
        if (QString e = loadFrames(); !e.isEmpty())
            return e;
        // The whole present document is snapshotted before it is emptied, since it can't be
        // rebuilt afterwards.
        if (QString e = keepTwin(allFrames(doc)); !e.isEmpty())
            return e;
        doc.deleteFrames(allFrames(doc));
        insertFrames(doc, frames);
        break;
    }
    case UndoKind::Reverse: {
        QList<int> order;
        // Three frames give {2, 1, 0}. Reversal is its own inverse, so undo and redo run the same
        // code.
        for (int i = count - 1; i >= 0; --i)
            order.append(i);
        applyOrder(doc, order);
        break;
    }
    case UndoKind::ReverseSelected: {
        QList<int> positions = step.InvertSelList;
        // Sorted so that the first and last positions swap, then the next pair inwards. Positions
        // {1, 3, 4} swap frames 1 and 4 and leave 3 alone; a second run restores them.
        std::sort(positions.begin(), positions.end());
        if (!allValid(positions, count) || !distinct(positions))
            return damaged;
        QList<int> order = allFrames(doc);
        for (int i = 0; i < int(positions.size()); ++i)
            order[positions[i]] = positions[positions.size() - 1 - i];
        applyOrder(doc, order);
        break;
    }
    case UndoKind::Move: {
        const QList<int> before = step.InvertSelList.isEmpty() ? QList<int>{step.fidx} : step.InvertSelList;
        // `fNewPos` starts at -1, so a step whose command never filled in a new position fails the
        // range check below and changes nothing.
        const QList<int> after = step.NewPosList.isEmpty() ? QList<int>{step.fNewPos} : step.NewPosList;
        if (before.size() != after.size() || !allValid(before, count) || !allValid(after, count)
            || !distinct(before) || !distinct(after))
            return damaged;
        // Undo swaps the roles of the two lists; everything else about the move is the same.
        applyOrder(doc, undoing ? orderMoving(after, before, count) : orderMoving(before, after, count));
        break;
    }
    }

    restoreDocumentValues(doc, step.values);
    if (!doc.isEmpty()) {
        QList<int> selection;
        // Positions that no longer exist are dropped: {2, 7} in a document of 5 frames becomes
        // {2}.
        for (int index : std::as_const(selectAfter))
            if (index >= 0 && index < doc.frameCount())
                selection.append(index);
        // The current frame must be among the selected ones. If it isn't, the first selected frame
        // takes over; with no selection left, the old index is clamped into range, so -1 becomes
        // 0.
        if (!selection.contains(currentAfter))
            currentAfter = selection.isEmpty() ? std::clamp(currentAfter, 0, doc.frameCount() - 1) : selection.first();
        if (selection.isEmpty())
            selection = {currentAfter};
        doc.setSelection(selection, currentAfter);
        doc.loadFrameLayer(currentAfter);
    }
    return {};
}

} // namespace tessaly
