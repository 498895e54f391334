// ImportVideoForm: shell (see the header).
#include "generators/ui/ImportVideoForm.h"

namespace tessaly {

ImportVideoForm::ImportVideoForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportVideoForm"));
    setWindowTitle(tr("Import video"));
}

} // namespace tessaly
