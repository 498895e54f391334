// Bringing the main window back from minimised or hidden state.
#include "platform/ui/RestoreMainWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace tessaly;

TEST(RestoreMainWindow, ComesBackFromMinimisedAndHidden)
{
    QWidget window;
    window.showMaximized();
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(window.isMinimized());
    RestoreMainWindow(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isMaximized()) << "maximised state is kept";

    window.hide();
    RestoreMainWindow(&window);
    EXPECT_TRUE(window.isVisible());

    RestoreMainWindow(nullptr); // no window yet: nothing happens
}
