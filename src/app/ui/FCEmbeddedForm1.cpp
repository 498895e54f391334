// FCEmbeddedForm1: shell (see the header).
#include "app/ui/FCEmbeddedForm1.h"

namespace tessaly {

FCEmbeddedForm1::FCEmbeddedForm1(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FCEmbeddedForm1"));
    setWindowTitle(tr("Preview"));
}

} // namespace tessaly
