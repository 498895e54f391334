// Restoring and raising the main window.
#include "platform/ui/RestoreMainWindow.h"

#include <QWidget>

namespace tessaly {

void RestoreMainWindow(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace tessaly
