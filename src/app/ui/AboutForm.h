// The About window: the product's name and picture, its version, and a Close
// button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessaly {

class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(QWidget* parent = nullptr);

protected:
    // The texts follow the interface language.
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_picture;
    QLabel* m_product;
    QLabel* m_version;
    QPushButton* m_close;
};

} // namespace tessaly
