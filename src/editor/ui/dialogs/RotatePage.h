// The Rotate page: the angle slider (-360..360) with its read-only display,
// "Default" back to 0, and the vector-objects box.
#pragma once

#include "editor/ui/dialogs/DialogPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tessaly {

class RotatePage : public DialogPage {
    Q_OBJECT

public:
    explicit RotatePage(QWidget* parent = nullptr);

    // Angle 0 (announced).
    void reset();
    int angle() const;
    QSlider* angleSlider() const { return m_slider; }
    QLineEdit* angleDisplay() const { return m_display; }
    QPushButton* defaultButton() const { return m_default; }
    QCheckBox* includeObjectsBox() const { return m_includeObjects; }

signals:
    void angleChanged(int degrees);
    void includeObjectsToggled(bool include);

protected:
    void retranslate() override;

private:
    QLabel* m_label;
    QSlider* m_slider;
    QLineEdit* m_display;
    QPushButton* m_default;
    QCheckBox* m_includeObjects;
};

} // namespace tessaly
