// Plays GIF bytes exactly as they will be written: decoded with our reader,
// composited frame by frame as a browser shows them (checker behind what is
// see-through), timed by each frame's delay. Frames are composited on demand
// so a long animation never sits in memory whole.
#pragma once

#include "output/gif/GifModel.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessaly {

namespace gif {
class GifCompositor;
}

class GifPlayerView : public QWidget {
    Q_OBJECT
public:
    explicit GifPlayerView(QWidget* parent = nullptr);
    ~GifPlayerView() override;

    // Replaces what the player shows and rewinds to frame 0. Returns false
    // (and shows nothing) when the bytes are not a readable GIF.
    bool load(const std::vector<uint8_t>& bytes);
    // The same for bytes already read (Save As keeps the model of what it
    // writes). Returns false for a model without frames.
    bool load(gif::GifModel model);
    void clear();

    int frameCount() const;
    int currentFrame() const { return m_index; }
    bool isPlaying() const { return m_timer.isActive(); }
    const gif::GifModel& model() const { return m_model; }
    // The picture of the current frame.
    const QImage& currentPicture() const { return m_picture; }

    void play();
    void stop();
    void goToFrame(int index);

    QSize sizeHint() const override;

signals:
    void frameChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();
    void renderUpTo(int index);

    gif::GifModel m_model;
    std::unique_ptr<gif::GifCompositor> m_compositor;
    QImage m_picture;
    QTimer m_timer;
    int m_index = -1;
};

} // namespace tessaly
