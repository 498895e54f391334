// AnimTextForm: shell (see the header).
#include "generators/ui/AnimTextForm.h"

namespace tessaly {

AnimTextForm::AnimTextForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AnimTextForm"));
    setWindowTitle(tr("Animated text insertion"));
}

} // namespace tessaly
