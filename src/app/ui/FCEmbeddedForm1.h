// The embedded preview whose player moves the editor's playback track bar.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QWidget>

namespace tessaly {

class FCEmbeddedForm1 : public QWidget {
    Q_OBJECT
public:
    explicit FCEmbeddedForm1(QWidget* parent = nullptr);

protected:
    // The title follows the interface language.
    void changeEvent(QEvent* event) override;
};

} // namespace tessaly
