// The question asked before an operation that works on pictures only changes
// a frame that holds vector objects: make the objects raster first (OK,
// Enter) or leave them and change the picture alone (Cancel, Esc or closing).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessaly {

class InfoForm : public QDialog {
    Q_OBJECT
public:
    explicit InfoForm(QWidget* parent = nullptr);

    // Shows the question; true when the objects are to be made raster.
    bool askRasterize();

    QPushButton* rasterizeButton() const { return m_rasterize; }
    QPushButton* keepButton() const { return m_keep; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_text;
    QPushButton* m_rasterize;
    QPushButton* m_keep;
};

} // namespace tessaly
