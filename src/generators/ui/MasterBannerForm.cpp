// MasterBannerForm: shell (see the header).
#include "generators/ui/MasterBannerForm.h"

#include <QEvent>

namespace tessaly {

MasterBannerForm::MasterBannerForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MasterBannerForm"));
    setWindowTitle(tr("Master of creation of animated banner"));
}

void MasterBannerForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Master of creation of animated banner"));
    QWidget::changeEvent(event);
}

} // namespace tessaly
