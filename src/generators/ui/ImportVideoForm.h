// The dialog that turns a stretch of a video clip into a new animation.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QDialog>

namespace tessaly {

class ImportVideoForm : public QDialog {
    Q_OBJECT
public:
    explicit ImportVideoForm(QWidget* parent = nullptr);

protected:
    // The title follows the interface language.
    void changeEvent(QEvent* event) override;
};

} // namespace tessaly
