// InterfaceForm: shell (see the header).
#include "editor/ui/InterfaceForm.h"

namespace tessaly {

InterfaceForm::InterfaceForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InterfaceForm"));
    setWindowTitle(tr("Editor"));
}

} // namespace tessaly
