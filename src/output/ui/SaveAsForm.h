// The Save As dialog: preview, colour count, dithering and optimisations before writing a GIF.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QDialog>

namespace tessaly {

class SaveAsForm : public QDialog {
    Q_OBJECT
public:
    explicit SaveAsForm(QWidget* parent = nullptr);
};

} // namespace tessaly
