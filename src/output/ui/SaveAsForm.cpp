// SaveAsForm: shell (see the header).
#include "output/ui/SaveAsForm.h"

namespace tessaly {

SaveAsForm::SaveAsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveAsForm"));
    setWindowTitle(tr("Save as..."));
}

} // namespace tessaly
