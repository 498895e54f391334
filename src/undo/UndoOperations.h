// How the journal treats each operation string: what a step keeps and how it
// is replayed follow from its kind.
#pragma once

#include "undo/UndoJournal.h"

namespace tessaly {

enum class UndoKind {
    Frames,          // frames changed in place ("", "Size", "Palette")
    Params,          // frame parameters and animation values ("FrameInfo")
    Inserted,        // frames added ("Insert", "Insert_Transition")
    Deleted,         // frames removed ("Delete", "DeleteAll")
    Document,        // the whole document replaced ("OpenAsNew", "DeleteEveryNth")
    Reverse,         // all frames reversed ("Invert")
    ReverseSelected, // the selected frames reversed among themselves ("InvertSel")
    Move,            // selected frames moved one place ("MoveLeft_1", ...)
};

inline UndoKind undoKindOf(const QString& operation)
{
    if (operation.contains(QLatin1String("Move")))
        return UndoKind::Move;
    if (operation == UndoOp::Invert)
        return UndoKind::Reverse;
    if (operation == UndoOp::InvertSel)
        return UndoKind::ReverseSelected;
    if (operation == UndoOp::Insert || operation == UndoOp::InsertTransition)
        return UndoKind::Inserted;
    if (operation == UndoOp::Delete || operation == UndoOp::DeleteAll)
        return UndoKind::Deleted;
    if (operation == UndoOp::OpenAsNew || operation == UndoOp::DeleteEveryNth)
        return UndoKind::Document;
    if (operation == UndoOp::FrameInfo)
        return UndoKind::Params;
    return UndoKind::Frames;
}

inline QList<int> allFrames(const AnimationDocument& document)
{
    QList<int> all;
    for (int i = 0; i < document.frameCount(); ++i)
        all.append(i);
    return all;
}

} // namespace tessaly
