// AboutForm: shell (see the header).
#include "app/ui/AboutForm.h"

#include <QEvent>

namespace tessaly {

AboutForm::AboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About"));
}

void AboutForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("About"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
