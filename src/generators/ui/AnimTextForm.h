// The dialog that generates frames of animated text over the current frame.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QDialog>

namespace tessaly {

class AnimTextForm : public QDialog {
    Q_OBJECT
public:
    explicit AnimTextForm(QWidget* parent = nullptr);

protected:
    // The title follows the interface language.
    void changeEvent(QEvent* event) override;
};

} // namespace tessaly
