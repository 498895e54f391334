// The Blur page: the radius as a field with one decimal and a slider (value
// x 10), and the vector-objects box.
#pragma once

#include "editor/ui/dialogs/DialogPage.h"

#include <QList>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;

namespace tessaly {

class BlurPage : public DialogPage {
    Q_OBJECT

public:
    explicit BlurPage(QWidget* parent = nullptr);

    // Radius 0.0 (announced).
    void reset();
    // The radius, as effects.blur takes it.
    QList<double> values() const;
    QCheckBox* includeObjectsBox() const { return m_includeObjects; }
    QDoubleSpinBox* radiusField() const { return m_radius; }
    QSlider* radiusSlider() const { return m_slider; }

signals:
    void valuesChanged();

protected:
    void retranslate() override;

private:
    QLabel* m_label;
    QDoubleSpinBox* m_radius;
    QSlider* m_slider;
    QCheckBox* m_includeObjects;
};

} // namespace tessaly
