// MasterBannerForm: shell (see the header).
#include "generators/ui/MasterBannerForm.h"

namespace tessaly {

MasterBannerForm::MasterBannerForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MasterBannerForm"));
    setWindowTitle(tr("Master of creation of animated banner"));
}

} // namespace tessaly
