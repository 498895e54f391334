// The operation dialog whose pages (new, insert, size, shadow, transparent colour, blur, rotate, palette, video, publish) each caller selects before showing it.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QDialog>

namespace tessaly {

class ExtDialogsForm : public QDialog {
    Q_OBJECT
public:
    explicit ExtDialogsForm(QWidget* parent = nullptr);

protected:
    // The title follows the interface language.
    void changeEvent(QEvent* event) override;
};

} // namespace tessaly
