// AnimTextForm: shell (see the header).
#include "generators/ui/AnimTextForm.h"

#include <QEvent>

namespace tessaly {

AnimTextForm::AnimTextForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AnimTextForm"));
    setWindowTitle(tr("Animated text insertion"));
}

void AnimTextForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Animated text insertion"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
