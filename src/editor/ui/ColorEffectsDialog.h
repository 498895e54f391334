// The "Color effects" dialog: pages for contrast and brightness, HSV, HSL,
// RGB, equalization, gamma, sharpen and automatic enhancement over a live
// preview of the frame, with a reset button. It only gathers the
// adjustments; the caller runs effects.color with adjustedPicture().
#pragma once

#include "editor/effects/ImageEffects.h"

#include <QDialog>
#include <QImage>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QGridLayout;

namespace tessaly {

class ColorEffectsDialog : public QDialog {
    Q_OBJECT

public:
    // `picture` is the frame as the effects see it (effectSourcePicture).
    explicit ColorEffectsDialog(const QImage& picture, QWidget* parent = nullptr);

    effects::ColorAdjustments adjustments() const { return m_values; }
    // Sets every control (and the preview) to these values.
    void setAdjustments(const effects::ColorAdjustments& values);
    // The whole picture with the adjustments applied.
    QImage adjustedPicture() const;
    // What the preview shows now (the picture scaled to fit, adjusted).
    QImage previewPicture() const { return m_shown; }

    QPushButton* resetButton() const { return m_reset; }
    QTabWidget* pages() const { return m_pages; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Control {
        QSlider* slider = nullptr;
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
        int effects::ColorAdjustments::*field = nullptr;
        const char* text = nullptr;
    };
    QWidget* newPage(QGridLayout*& grid);
    void addSlider(QGridLayout* grid, const char* name, const char* text, int low, int high,
                   int effects::ColorAdjustments::*field);
    void controlsChanged();
    void renderPreview();
    void retranslate();

    QImage m_picture;
    QImage m_small; // the preview works on this copy
    QImage m_shown;
    effects::ColorAdjustments m_values;
    bool m_filling = false;
    QTabWidget* m_pages;
    QList<Control> m_controls;
    QSlider* m_gamma = nullptr;
    QLabel* m_gammaCaption = nullptr;
    QLabel* m_gammaValue = nullptr;
    QCheckBox* m_equalize = nullptr;
    QCheckBox* m_autoEnhance = nullptr;
    QLabel* m_preview;
    QPushButton* m_reset;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace tessaly
