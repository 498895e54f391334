// Playback of the document and the playback bar's state.
#include "editor/PlaybackController.h"

#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "output/DocumentGifExport.h"
#include "output/gif/RgbFrameCompositor.h"
#include "platform/WorkingSet.h"
#include "undo/UndoJournal.h"

#include <algorithm>

namespace tessaly {

// Plays the document by compositing its frames in order onto one running screen and showing opaque
// copies of that screen on a timer. play() draws the frames before the start, composes the first
// picture and calls showPending(), which shows it, starts the timer and has prepareNext() compose
// the following one. tick() repeats this until nothing is pending, and then stop() brings the
// selected frame back to the canvas. Changes of the document go through halt() instead, which
// drops the player's state and leaves the document alone.
PlaybackController::PlaybackController(AnimationDocument& document, QObject* parent)
    : QObject(parent)
    , m_document(document)
{
    // Each picture has its own delay, so showPending() starts the timer anew for every frame.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PlaybackController::tick);

    // Any change of the frames makes the prepared pictures wrong: the player
    // stops and the editor shows whatever the change leaves selected.
    connect(&document, &AnimationDocument::frameAboutToBeInserted, this, [this] { halt(); });
    connect(&document, &AnimationDocument::frameAboutToBeRemoved, this, [this] { halt(); });
    connect(&document, &AnimationDocument::frameAboutToBeMoved, this, [this] { halt(); });
    connect(&document, &AnimationDocument::framePictureChanged, this, [this] { halt(); });
    connect(&document, &AnimationDocument::frameParamsChanged, this, [this] { halt(); });
    connect(&document, &AnimationDocument::cleared, this, &PlaybackController::onStructureChanged);
    connect(&document, &AnimationDocument::frameInserted, this, &PlaybackController::onStructureChanged);
    connect(&document, &AnimationDocument::frameRemoved, this, &PlaybackController::onStructureChanged);
    connect(&document, &AnimationDocument::frameMoved, this, &PlaybackController::onStructureChanged);
    // While playing, the thumb belongs to the player, and during a drag to the mouse; a selection
    // moves it only outside these two.
    connect(&document, &AnimationDocument::currentChanged, this, [this](int index) {
        if (index >= 0 && selectionMovesCanvas())
            setTrackPosition(index);
    });
    // Starting from the real state keeps the first emitStateIfChanged() quiet unless something has
    // changed since.
    m_lastState = {playEnabled(), stopEnabled(), stepEnabled(), trackBarEnabled(), trackBarMaximum()};
}

// Defined here because the header only forward-declares RgbFrameCompositor, and the unique_ptr
// needs the complete type to delete it.
PlaybackController::~PlaybackController() = default;

void PlaybackController::connectJournal(UndoJournal& journal)
{
    connect(&journal, &UndoJournal::aboutToRecord, this, &PlaybackController::stop);
}

// --- state -----------------------------------------------------------------------

bool PlaybackController::playEnabled() const { return !m_playing && m_document.frameCount() >= 2; }
bool PlaybackController::stepEnabled() const { return m_document.frameCount() >= 2; }
bool PlaybackController::trackBarEnabled() const { return m_document.frameCount() >= 2; }
// Without frames the count minus one would be -1, so the range is held at 0.
int PlaybackController::trackBarMaximum() const { return std::max(0, m_document.frameCount() - 1); }

void PlaybackController::emitStateIfChanged()
{
    const EnabledState now{playEnabled(), stopEnabled(), stepEnabled(), trackBarEnabled(), trackBarMaximum()};
    if (now == m_lastState)
        return;
    m_lastState = now;
    emit stateChanged();
}

void PlaybackController::setTrackPosition(int position)
{
    // Also ends the round trip when a track bar reports back the position it was just given.
    if (position == m_trackPosition)
        return;
    m_trackPosition = position;
    emit trackBarPositionChanged(position);
}

void PlaybackController::onStructureChanged()
{
    halt();
    // The thumb may stand past the new end: at position 4 with four frames left, it moves to 3.
    if (m_trackPosition > trackBarMaximum())
        setTrackPosition(trackBarMaximum());
    emitStateIfChanged();
}

int PlaybackController::intervalOf(int frame) const
{
    const int delay = m_document.params(frame).GIF_DelayTime;
    // Delays are in hundredths of a second: 0 and 1 play for 100 ms, 2 for 20 ms, 10 for 100 ms.
    return delay <= kShortDelayLimit ? kShortDelayMs : delay * 10;
}

int PlaybackController::passesToPlay() const
{
    // The same setting the saved file gets, so the preview loops as it will.
    const LoopSetting loop = loopSettingOf(m_document);
    if (!loop.looping)
        return 1;
    return loop.repeatCount;
}

// --- buttons -----------------------------------------------------------------------

void PlaybackController::click(int button)
{
    switch (button) {
    case Play: play(); break;
    case Stop: stop(); break;
    case BackOneFrame: previous(); break;
    case Rewind: first(); break;
    case FastForward: last(); break;
    case ForwardOneFrame: next(); break;
    default: break;
    }
}

void PlaybackController::play()
{
    if (m_playing || m_document.frameCount() < 2)
        return;
    // A canvas edit still waiting for its commit belongs in the preview.
    m_document.flushCanvasCommit();

    // Width and height grow separately: pictures of 100 x 20 and 30 x 80 need a 100 x 80 screen.
    m_screenWidth = 0;
    m_screenHeight = 0;
    for (int i = 0; i < m_document.frameCount(); ++i) {
        m_screenWidth = std::max(m_screenWidth, m_document.pictureSize(i).width());
        m_screenHeight = std::max(m_screenHeight, m_document.pictureSize(i).height());
    }
    // The first frame's background serves for the whole run, whatever the later frames carry.
    m_background = m_document.params(0).GIF_Background.toQRgb();
    m_compositor = std::make_unique<gif::RgbFrameCompositor>(m_screenWidth, m_screenHeight);
    m_passes = passesToPlay();
    m_passesDone = 0;

    // Frames before the start are drawn (not shown) so the first picture is
    // what a viewer shows at that frame.
    const int start = std::clamp(m_document.currentIndex(), 0, m_document.frameCount() - 1);
    for (int i = 0; i < start; ++i)
        drawFrame(i);
    m_pending = compose(start);
    m_pendingIndex = start;
    m_hasPending = true;

    // Set before the signals below, so that listeners asking isPlaying() or playEnabled() get the
    // new state.
    m_playing = true;
    emit playingChanged(true);
    emitStateIfChanged();
    showPending();
    trimWorkingSet();
}

void PlaybackController::halt()
{
    // One edit can arrive here twice, before and after the change; the second call finds nothing
    // to do and emits nothing.
    if (!m_playing)
        return;
    m_timer.stop();
    m_playing = false;
    m_compositor.reset();
    m_work = gif::RgbImage();
    m_mask = {};
    m_picture = QImage();
    m_pending = QImage();
    m_hasPending = false;
    m_shownIndex = -1;
    m_pendingIndex = -1;
    emit playingChanged(false);
    emitStateIfChanged();
}

void PlaybackController::stop()
{
    if (!m_playing)
        return;
    // The player must be over before the canvas is loaded. Playback does not move the selection:
    // started at frame 2 and stopped at 5, the editor returns to 2.
    halt();
    const int selected = m_document.currentIndex();
    if (selected >= 0) {
        setTrackPosition(selected);
        m_document.loadFrameLayer(selected);
        emit frameSelected(selected);
    }
    trimWorkingSet();
}

void PlaybackController::select(int index)
{
    // Ended first, so that handlers of the selection change no longer find the player running. The
    // thumb is set explicitly below because the currentChanged handler leaves it alone during a
    // drag.
    halt();
    m_document.setCurrentIndex(index);
    setTrackPosition(index);
    m_document.loadFrameLayer(index);
    emit frameSelected(index);
}

void PlaybackController::previous()
{
    const int count = m_document.frameCount();
    if (count < 2)
        return;
    const int current = m_document.currentIndex();
    // Wraps round: with four frames, both frame 0 and no selection (-1) lead to frame 3.
    select(current <= 0 ? count - 1 : current - 1);
}

void PlaybackController::first()
{
    if (m_document.frameCount() < 2)
        return;
    select(0);
}

void PlaybackController::last()
{
    if (m_document.frameCount() < 2)
        return;
    select(m_document.frameCount() - 1);
}

void PlaybackController::next()
{
    const int count = m_document.frameCount();
    if (count < 2)
        return;
    const int current = m_document.currentIndex();
    select(current < 0 || current >= count - 1 ? 0 : current + 1);
}

// --- the player ----------------------------------------------------------------------

void PlaybackController::drawFrame(int index)
{
    const FrameParams& p = m_document.params(index);
    const QImage& picture = m_document.picture(index);
    // See-through pixels are left out at the writer's threshold, so what
    // plays is what the file shows.
    gif::RgbFrame frame;
    // The work buffers are members so that they can be reused from frame to frame. Frames must
    // come in ascending order, since each is drawn over what the earlier ones left.
    toCompositorFrame(picture, p.GIF_Action, m_work, m_mask, frame);
    m_compositor->advance(frame);
}

QImage PlaybackController::compose(int index)
{
    drawFrame(index);
    // This refers to the compositor's own screen, which the next frame changes, so the pixels are
    // copied into a separate image.
    const gif::RgbaImage& screen = m_compositor->screen();
    // The player is opaque: what no frame covers shows the background colour.
    QImage shown(screen.width, screen.height, QImage::Format_RGB32);
    for (int y = 0; y < screen.height; ++y) {
        const uint8_t* src = &screen.pixels[4 * size_t(y) * size_t(screen.width)];
        auto* dst = reinterpret_cast<QRgb*>(shown.scanLine(y));
        // Four bytes per pixel, alpha last. An alpha of 0 gives the background; other values count
        // as fully opaque.
        for (int x = 0; x < screen.width; ++x, src += 4)
            dst[x] = src[3] ? qRgb(src[0], src[1], src[2]) : m_background;
    }
    return shown;
}

void PlaybackController::prepareNext()
{
    const int count = m_document.frameCount();
    m_hasPending = false;
    m_pending = QImage();
    int next = m_shownIndex + 1;
    // m_passesDone grows only when the last frame's time is up, so the running pass is added here.
    // With three passes, 0 + 1 and 1 + 1 go on, and 2 + 1 returns with nothing pending. Zero
    // passes never end.
    if (next >= count) {
        // The pass ends with the frame now shown; another one follows unless
        // this was the last.
        if (m_passes != 0 && m_passesDone + 1 >= m_passes)
            return;
        m_compositor->reset();
        next = 0;
    }
    m_pending = compose(next);
    m_pendingIndex = next;
    m_hasPending = true;
}

void PlaybackController::showPending()
{
    m_picture = m_pending;
    m_shownIndex = m_pendingIndex;
    setTrackPosition(m_shownIndex);
    emit frameShown(m_shownIndex, m_picture);
    // Started before the next picture is composed, so that the composing falls within this frame's
    // delay instead of lengthening it.
    m_timer.start(intervalOf(m_shownIndex));
    prepareNext();
}

void PlaybackController::tick()
{
    if (!m_playing)
        return;
    // Counted before the pending check, so that passesDone() includes the final pass when playback
    // ends.
    if (m_shownIndex == m_document.frameCount() - 1)
        ++m_passesDone;
    if (!m_hasPending) {
        stop();
        return;
    }
    showPending();
}

// --- track bar ----------------------------------------------------------------------------

void PlaybackController::trackBarPressed()
{
    // Set even when nothing plays, because trackBarMoved() selects frames only while this is true.
    m_mouseDownOnTrackBar = true;
    if (!m_playing)
        return;
    // The thumb follows the player; the frame under it is the one kept.
    const int underThumb = std::clamp(m_trackPosition, 0, std::max(0, m_document.frameCount() - 1));
    // stop() would first load and announce the previously selected frame, only for select() to
    // replace it.
    halt();
    if (m_document.frameCount() > 0)
        select(underThumb);
}

void PlaybackController::trackBarReleased()
{
    m_mouseDownOnTrackBar = false;
}

void PlaybackController::trackBarMoved(int position)
{
    if (!m_mouseDownOnTrackBar || position < 0 || position >= m_document.frameCount())
        return;
    select(position);
}

} // namespace tessaly
