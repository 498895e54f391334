// ExtDialogsForm: shell (see the header).
#include "editor/ui/ExtDialogsForm.h"

namespace tessaly {

ExtDialogsForm::ExtDialogsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtDialogsForm"));
    setWindowTitle(tr("Operation"));
}

} // namespace tessaly
