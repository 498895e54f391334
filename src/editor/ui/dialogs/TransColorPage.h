// The Transparent colour page: the picked colour's swatch and the preview's
// zoom (slider value / 10 %, buttons by 50).
#pragma once

#include "editor/ui/dialogs/DialogPage.h"

#include <QColor>

class QLabel;
class QSlider;
class QToolButton;

namespace tessaly {

class TransColorPage : public DialogPage {
    Q_OBJECT

public:
    static constexpr int kZoomMin = 1;
    static constexpr int kZoomMax = 3000;
    static constexpr int kZoomStart = 1000;
    static constexpr int kZoomStep = 50;

    explicit TransColorPage(QWidget* parent = nullptr);

    // For one opening: the frame's transparent colour, the zoom at 100 %.
    void prepare(const QColor& colour);
    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour);
    QSlider* zoomSlider() const { return m_zoom; }
    QToolButton* zoomInButton() const { return m_zoomIn; }
    QToolButton* zoomOutButton() const { return m_zoomOut; }

signals:
    void zoomChanged(double percent);

protected:
    void retranslate() override;

private:
    void zoomMoved(int value);

    QColor m_colour;
    QLabel* m_colourLabel;
    QLabel* m_swatch;
    QLabel* m_zoomLabel;
    QSlider* m_zoom;
    QToolButton* m_zoomIn;
    QToolButton* m_zoomOut;
};

} // namespace tessaly
