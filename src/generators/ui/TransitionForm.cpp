// TransitionForm: shell (see the header).
#include "generators/ui/TransitionForm.h"

namespace tessaly {

TransitionForm::TransitionForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TransitionForm"));
    setWindowTitle(tr("Animation transition insertion"));
}

} // namespace tessaly
