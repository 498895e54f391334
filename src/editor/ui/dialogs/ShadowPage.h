// The Shadow page: intensity, blur and distance, each a field with a slider
// that stay equal, and the vector-objects box. Every change of a value is
// announced once, so the dialog can render its preview again.
#pragma once

#include "editor/ui/dialogs/DialogPage.h"

#include <QList>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace tessaly {

class ShadowPage : public DialogPage {
    Q_OBJECT

public:
    explicit ShadowPage(QWidget* parent = nullptr);

    // Intensity 0, blur 4.0, distance 0 (each announced).
    void reset();
    // Intensity, blur radius and distance, as effects.shadow takes them.
    QList<double> values() const;
    QCheckBox* includeObjectsBox() const { return m_includeObjects; }
    QSpinBox* intensityField() const { return m_intensity; }
    QSlider* intensitySlider() const { return m_intensitySlider; }
    QDoubleSpinBox* blurField() const { return m_blur; }
    QSlider* blurSlider() const { return m_blurSlider; }
    QSpinBox* distanceField() const { return m_distance; }
    QSlider* distanceSlider() const { return m_distanceSlider; }

signals:
    void valuesChanged();

protected:
    void retranslate() override;

private:
    QLabel* m_intensityLabel;
    QLabel* m_blurLabel;
    QLabel* m_distanceLabel;
    QSpinBox* m_intensity;
    QSlider* m_intensitySlider;
    QDoubleSpinBox* m_blur;
    QSlider* m_blurSlider;
    QSpinBox* m_distance;
    QSlider* m_distanceSlider;
    QCheckBox* m_includeObjects;
};

// A slider that mirrors an integer field: moving it sets the field only when
// the value differs, so one change is announced once.
void pairSliderWithField(QSlider* slider, QSpinBox* field);
// The same for a field with one decimal; the slider holds the value x 10.
void pairSliderWithField(QSlider* slider, QDoubleSpinBox* field);

} // namespace tessaly
