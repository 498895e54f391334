// Shows each frame of the document as it plays: composed over what the frames
// before it leave on the screen, following their disposal (0-3); a frame's
// see-through pixels (alpha) leave what lies under them. The strip's thumbnails and the canvas's "frames before"
// picture come from here. Frames are composed in order and the work is kept
// (a walking state, checkpoints every few frames, one thumbnail per frame), so
// painting the strip of a long animation costs one pass; the document's change
// signals drop only what a change can affect: everything from the first frame
// it touches onwards.
#pragma once

#include "output/gif/RgbFrameCompositor.h"
#include "output/gif/PixelBuffers.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <map>
#include <optional>
#include <vector>

namespace tessaly {

class AnimationDocument;

// `picture` as the compositor draws it: its colours into `work`, and its
// see-through pixels (alpha below kSeeThroughAlpha) left out through `mask`.
// `frame` points at both, which must outlive its use.
void toCompositorFrame(const QImage& picture, uint8_t disposal, gif::RgbImage& work, std::vector<uint8_t>& mask,
                       gif::RgbFrame& frame);
// The compositor's screen as a picture: ARGB32, alpha 0 where nothing shows.
QImage screenPicture(const gif::RgbaImage& screen);

class FrameComposer : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultThumbnailSide = 120;
    // Memory the checkpoints may take together; their spacing grows with the
    // screen size and the frame count to stay within it.
    static constexpr qint64 kCheckpointBudget = qint64(64) << 20;
    static constexpr int kMinCheckpointSpacing = 8;

    explicit FrameComposer(const AnimationDocument& document, QObject* parent = nullptr);
    ~FrameComposer() override;

    // The screen: the largest picture of the document. Every frame is placed
    // at its top-left corner, which is where a saved file puts it.
    QSize screenSize();

    // Frame `index` as it plays, ARGB32 with alpha 0 where nothing shows
    // (never covered, restored to background, or see-through all the way down).
    QImage composed(int index);
    // What frame `index` is drawn over: the frames before it, after the
    // previous frame's disposal. Fully see-through for frame 0.
    QImage backdrop(int index);
    // composed(index) made to fit a square of thumbnailSide(), aspect kept and
    // never enlarged. Kept until a change reaches the frame.
    QImage thumbnail(int index);
    int thumbnailSide() const { return m_thumbnailSide; }
    void setThumbnailSide(int side);

    // How many frames have been drawn since construction; tests use it to see
    // that the work stays linear in the frame count.
    qint64 framesDrawn() const { return m_framesDrawn; }

signals:
    // What frames `first` and after look like may have changed.
    void invalidated(int first);

private:
    // What of a frame's parameters its composition depends on.
    struct Look {
        uint8_t disposal = 0;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct FrameRecord {
        bool drawn = false; // the kept states were made with `look`
        Look look;
        QImage thumbnail;
    };

    Look lookOf(int index) const;
    void invalidateFrom(int first);
    void invalidateAll();
    void ensureScreen();
    int checkpointSpacing() const;
    // Brings the walking state to "ready to draw frame `next`".
    void walkTo(int next);
    void drawNext();
    void prepareFrame(int index, gif::RgbFrame& frame);
    QImage scaledThumbnail(const QImage& full) const;

    const AnimationDocument& m_document;
    int m_thumbnailSide = kDefaultThumbnailSide;
    std::optional<QSize> m_screen;
    std::vector<FrameRecord> m_records;
    // State before frame m_walkerNext is drawn (after it, m_walker's screen is
    // composed(m_walkerNext - 1)).
    std::optional<gif::RgbFrameCompositor> m_walker;
    int m_walkerNext = 0;
    // Checkpoints keyed by the next frame to draw.
    std::map<int, gif::RgbFrameCompositor> m_checkpoints;
    int m_backdropIndex = -1;
    QImage m_backdrop;
    gif::RgbImage m_work;
    std::vector<uint8_t> m_mask;
    qint64 m_framesDrawn = 0;
};

} // namespace tessaly
