// The dialog that previews files dropped on the main window and adds their frames to the animation.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QDialog>

namespace tessaly {

class DragDropForm : public QDialog {
    Q_OBJECT
public:
    explicit DragDropForm(QWidget* parent = nullptr);

protected:
    // The title follows the interface language.
    void changeEvent(QEvent* event) override;
};

} // namespace tessaly
