// AniProgressForm: shell (see the header).
#include "app/ui/AniProgressForm.h"

namespace tessaly {

AniProgressForm::AniProgressForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AniProgressForm"));
    setWindowTitle(tr("Press Escape for cancel"));
}

} // namespace tessaly
