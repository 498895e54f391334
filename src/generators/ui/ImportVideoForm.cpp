// ImportVideoForm: shell (see the header).
#include "generators/ui/ImportVideoForm.h"

#include <QEvent>

namespace tessaly {

ImportVideoForm::ImportVideoForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportVideoForm"));
    setWindowTitle(tr("Import video"));
}

void ImportVideoForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Import video"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
