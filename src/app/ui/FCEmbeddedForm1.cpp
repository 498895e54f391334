// FCEmbeddedForm1: shell (see the header).
#include "app/ui/FCEmbeddedForm1.h"

#include <QEvent>

namespace tessaly {

// Makes a titled window that stands on its own despite having a parent, because of Qt::Window, and
// renews the title when the language changes.
FCEmbeddedForm1::FCEmbeddedForm1(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FCEmbeddedForm1"));
    setWindowTitle(tr("Preview"));
}

void FCEmbeddedForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Preview"));
    QWidget::changeEvent(event);
}

} // namespace tessaly
