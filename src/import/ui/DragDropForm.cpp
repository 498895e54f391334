// DragDropForm: shell (see the header).
#include "import/ui/DragDropForm.h"

#include <QEvent>

namespace tessaly {

DragDropForm::DragDropForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DragDropForm"));
    setWindowTitle(tr("Dropped files"));
}

void DragDropForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Dropped files"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
