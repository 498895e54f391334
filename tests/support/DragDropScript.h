// Answers the drag-and-drop dialog in a headless test: reads the dropped
// files as the dialog would once shown, then presses OK.
#pragma once

#include "import/ui/DragDropForm.h"
#include "support/WaitUntil.h"

#include <QDialog>

namespace tessaly::test {

inline int loadAndAcceptDrop(QDialog& dialog)
{
    auto* drop = qobject_cast<DragDropForm*>(&dialog);
    if (!drop)
        return QDialog::Rejected;
    drop->startLoading();
    if (!waitUntil([drop] { return !drop->isLoadingFiles(); }))
        return QDialog::Rejected;
    drop->btnOKClick();
    return drop->result();
}

} // namespace tessaly::test
