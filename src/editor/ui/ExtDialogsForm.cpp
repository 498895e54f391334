// ExtDialogsForm: shell (see the header).
#include "editor/ui/ExtDialogsForm.h"

#include <QEvent>

namespace tessaly {

ExtDialogsForm::ExtDialogsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtDialogsForm"));
    setWindowTitle(tr("Operation"));
}

void ExtDialogsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Operation"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
