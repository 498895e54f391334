// TextPositionForm: shell (see the header).
#include "generators/ui/TextPositionForm.h"

#include <QEvent>

namespace tessaly {

TextPositionForm::TextPositionForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TextPositionForm"));
    setWindowTitle(tr("Change text position"));
}

void TextPositionForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Change text position"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
