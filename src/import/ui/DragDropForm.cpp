// DragDropForm: shell (see the header).
#include "import/ui/DragDropForm.h"

namespace tessaly {

DragDropForm::DragDropForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DragDropForm"));
    setWindowTitle(tr("Dropped files"));
}

} // namespace tessaly
