// TextPositionForm: shell (see the header).
#include "generators/ui/TextPositionForm.h"

namespace tessaly {

TextPositionForm::TextPositionForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TextPositionForm"));
    setWindowTitle(tr("Change text position"));
}

} // namespace tessaly
