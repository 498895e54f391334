// InfoForm: shell (see the header).
#include "editor/ui/InfoForm.h"

namespace tessaly {

InfoForm::InfoForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(tr("Question"));
}

} // namespace tessaly
