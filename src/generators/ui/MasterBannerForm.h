// The banner master wizard, embedded in the main window.
// For now an empty shell that carries its name and title, so that start-up
// creates every window in its order; its content is still to be built.
#pragma once

#include <QWidget>

namespace tessaly {

class MasterBannerForm : public QWidget {
    Q_OBJECT
public:
    explicit MasterBannerForm(QWidget* parent = nullptr);

protected:
    // The title follows the interface language.
    void changeEvent(QEvent* event) override;
};

} // namespace tessaly
