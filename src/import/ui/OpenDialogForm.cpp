// OpenDialogForm: shell (see the header).
#include "import/ui/OpenDialogForm.h"

namespace tessaly {

OpenDialogForm::OpenDialogForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OpenDialogForm"));
    setWindowTitle(tr("Open"));
}

} // namespace tessaly
