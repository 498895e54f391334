// TransitionForm: shell (see the header).
#include "generators/ui/TransitionForm.h"

#include <QEvent>

namespace tessaly {

TransitionForm::TransitionForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TransitionForm"));
    setWindowTitle(tr("Animation transition insertion"));
}

void TransitionForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Animation transition insertion"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
