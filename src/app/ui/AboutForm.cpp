// AboutForm: shell (see the header).
#include "app/ui/AboutForm.h"

namespace tessaly {

AboutForm::AboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About"));
}

} // namespace tessaly
