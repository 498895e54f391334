// Brings the main window back to the front from minimised, hidden or merely
// covered state.
#pragma once

class QWidget;

namespace tessaly {

// Clears the minimised state (keeping maximised or full-screen), shows the
// window, raises it and asks the window system to activate it. Whether the
// window manager grants the focus is its own decision.
void RestoreMainWindow(QWidget* window);

} // namespace tessaly
