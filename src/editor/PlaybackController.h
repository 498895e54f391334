// Plays the document's animation as a viewer shows it (delays, disposal,
// transparency, background, loop count) and carries the state of the playback
// bar: the six buttons, the frame track bar and what each enables. The widgets
// only forward clicks and show what this class reports, so everything here can
// be driven without a screen.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

namespace tessaly {

class AnimationDocument;
class UndoJournal;
namespace gif {
class RgbFrameCompositor;
}

class PlaybackController : public QObject {
    Q_OBJECT

public:
    // The numbers of the six playback buttons; click() dispatches on them.
    enum Button {
        Play = 1,
        Stop = 2,
        BackOneFrame = 3,
        Rewind = 4,
        FastForward = 5,
        ForwardOneFrame = 6,
    };

    // Delays at or below this many hundredths play as kShortDelayMs, the way
    // web browsers show such frames (a 0 ms timer would spin).
    static constexpr int kShortDelayLimit = 1;
    static constexpr int kShortDelayMs = 100;

    explicit PlaybackController(AnimationDocument& document, QObject* parent = nullptr);
    ~PlaybackController() override;

    // Every step the journal records stops playback first.
    void connectJournal(UndoJournal& journal);

    // --- the six buttons -----------------------------------------------------
    void click(int button);
    void play();
    void stop();
    void previous();
    void first();
    void last();
    void next();

    // --- state ---------------------------------------------------------------
    // Playing: the player replaces the canvas and Play is disabled. It lasts
    // from Play until Stop, a step button, the track bar, a recorded step, a
    // change of the frames, or the end of the last pass.
    bool isPlaying() const { return m_playing; }
    bool playEnabled() const;
    bool stopEnabled() const { return m_playing; }
    bool stepEnabled() const;       // the four step buttons
    bool trackBarEnabled() const;
    int trackBarMaximum() const;
    int trackBarPosition() const { return m_trackPosition; }

    // The frame the player shows and its picture (opaque, the screen size);
    // -1 and a null image when not playing.
    int shownFrame() const { return m_playing ? m_shownIndex : -1; }
    const QImage& picture() const { return m_picture; }
    // Milliseconds the shown frame stays up.
    int currentInterval() const { return m_timer.interval(); }
    // Milliseconds a frame plays for.
    int intervalOf(int frame) const;
    // Passes over the animation before playback ends; 0 plays endlessly.
    int passesToPlay() const;
    int passesDone() const { return m_passesDone; }

    // Shows the next frame, as the timer does when the shown frame's time is up.
    void tick();

    // --- frame track bar -------------------------------------------------------
    bool mouseDownOnTrackBar() const { return m_mouseDownOnTrackBar; }
    // Pressing stops playback and keeps the frame under the thumb.
    void trackBarPressed();
    void trackBarReleased();
    // A position change of the track bar; it selects and shows that frame only
    // while the track bar is pressed (changes the editor makes do nothing else).
    void trackBarMoved(int position);

    // True when a frame selected in the strip is to be shown on the canvas:
    // not while playing and not while the track bar is dragged.
    bool selectionMovesCanvas() const { return !m_playing && !m_mouseDownOnTrackBar; }

signals:
    // The player shows another frame.
    void frameShown(int index, const QImage& picture);
    void playingChanged(bool playing);
    // Any of the enabled states or the track bar's range changed.
    void stateChanged();
    void trackBarPositionChanged(int position);
    // A button or the track bar selected this frame and showed it on the
    // canvas; the editor refills its frame page, scrolls the strip and updates
    // the status bar.
    void frameSelected(int index);

private:
    void select(int index);
    // Ends playing without touching the document (it is being changed).
    void halt();
    void setTrackPosition(int position);
    void onStructureChanged();
    void drawFrame(int index);
    QImage compose(int index);
    void prepareNext();
    void showPending();
    void emitStateIfChanged();

    AnimationDocument& m_document;
    QTimer m_timer;
    bool m_playing = false;
    bool m_mouseDownOnTrackBar = false;
    int m_trackPosition = 0;

    // The player keeps one composited screen and at most two pictures: the
    // one shown and the one prepared for the next tick.
    std::unique_ptr<gif::RgbFrameCompositor> m_compositor;
    gif::RgbImage m_work;
    std::vector<uint8_t> m_mask;
    QImage m_picture;
    QImage m_pending;
    bool m_hasPending = false;
    int m_shownIndex = -1;
    int m_pendingIndex = -1;
    int m_passesDone = 0;
    int m_passes = 1;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    QRgb m_background = 0;

    struct EnabledState {
        bool play = false, stop = false, step = false, track = false;
        int maximum = 0;
        bool operator==(const EnabledState&) const = default;
    };
    EnabledState m_lastState;
};

} // namespace tessaly
