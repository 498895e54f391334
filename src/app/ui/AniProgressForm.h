// The progress window shown during every long operation; Escape cancels.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QDialog>

namespace tessaly {

class AniProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit AniProgressForm(QWidget* parent = nullptr);
};

} // namespace tessaly
