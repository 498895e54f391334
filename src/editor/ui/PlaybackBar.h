// The bar under the canvas: the frame track bar, the six playback buttons and
// the zoom controls. It forwards input to the PlaybackController and the
// ZoomControl and shows their state; the editor connects zoomChanged to the
// canvas.
#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace tessaly {

class PlaybackController;
class ZoomControl;

class PlaybackBar : public QWidget {
    Q_OBJECT

public:
    PlaybackBar(PlaybackController& controller, ZoomControl& zoom, QWidget* parent = nullptr);

    // Moves the zoom controls, as the zoom tool on the canvas does.
    void setZoomPercent(double percent);

signals:
    // Canvas zoom in percent after any zoom control changed it.
    void zoomChanged(double percent);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addPlaybackButton(int number, const char* name);
    void retranslate();
    void showControllerState();
    void showZoom();
    void zoomStep(bool increase);

    PlaybackController& m_controller;
    ZoomControl& m_zoom;
    QSlider* m_trackBar = nullptr;
    QToolButton* m_play = nullptr;
    QToolButton* m_stop = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_rewind = nullptr;
    QToolButton* m_fastForward = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_zoomDec = nullptr;
    QToolButton* m_zoomInc = nullptr;
    QToolButton* m_zoom100 = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QLabel* m_zoomLabel = nullptr;
};

} // namespace tessaly
