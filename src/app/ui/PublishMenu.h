// The main window's web page menu: "Generate animation and web-pages" (the
// operation dialog's Publish page), "Preview animation in browser", and the
// publishing commands' services in the window: the progress window with
// Escape to cancel, and the page shown in the user's browser through the
// desktop's URL handler. Also gives the Open menu "Associate project files".
#pragma once

#include <QMenu>

namespace tessaly {

class MainForm;

class PublishMenu : public QMenu {
    Q_OBJECT

public:
    explicit PublishMenu(MainForm& window);

    // Adds the publishing and desktop commands to the window's registry.
    static void registerCommands(MainForm& window);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    MainForm& m_window;
};

} // namespace tessaly
