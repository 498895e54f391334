// The editor that fills the main window: frame strip, property pages, canvas and status bar.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QWidget>

namespace tessaly {

class InterfaceForm : public QWidget {
    Q_OBJECT
public:
    explicit InterfaceForm(QWidget* parent = nullptr);
};

} // namespace tessaly
