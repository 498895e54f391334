// Playback bar widgets and their wiring.
#include "editor/ui/PlaybackBar.h"

#include "editor/PlaybackController.h"
#include "editor/ZoomControl.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace tessaly {

namespace {

// The cast is unchecked, so the caller must pass a key event; eventFilter() asks only for
// KeyPress. Keys outside this list, such as Tab, keep their normal handling and do not count as
// moving the track bar.
bool isTrackBarKey(const QEvent* event)
{
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

// Keeps references to the controller and the zoom control, so both must outlive the bar. Input
// goes out to them through the connections made here, and their state comes back through
// showControllerState() and showZoom().
PlaybackBar::PlaybackBar(PlaybackController& controller, ZoomControl& zoom, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_zoom(zoom)
{
    setObjectName(QStringLiteral("PlaybackBar"));

    m_trackBar = new QSlider(Qt::Horizontal, this);
    m_trackBar->setObjectName(QStringLiteral("TrackBar"));
    m_trackBar->setTickPosition(QSlider::NoTicks);
    m_trackBar->setFocusPolicy(Qt::StrongFocus);
    // The filter brackets the user's input with trackBarPressed() and trackBarReleased();
    // `valueChanged` alone would not tell the controller when a move begins and ends.
    m_trackBar->installEventFilter(this);
    connect(m_trackBar, &QSlider::valueChanged, &m_controller, &PlaybackController::trackBarMoved);
    connect(&m_controller, &PlaybackController::trackBarPositionChanged, this, [this](int position) {
        // Without the blocker, a position set by the controller would return to it through
        // trackBarMoved() as if the user had moved the slider.
        const QSignalBlocker quiet(m_trackBar);
        m_trackBar->setValue(position);
    });

    m_rewind = addPlaybackButton(PlaybackController::Rewind, "btnRewind");
    m_back = addPlaybackButton(PlaybackController::BackOneFrame, "btnBackOneFrame");
    m_play = addPlaybackButton(PlaybackController::Play, "btnPlay");
    m_stop = addPlaybackButton(PlaybackController::Stop, "btnStop");
    m_forward = addPlaybackButton(PlaybackController::ForwardOneFrame, "btnForwardOneFrame");
    m_fastForward = addPlaybackButton(PlaybackController::FastForward, "btnFastForward");
    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_back->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    m_rewind->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_fastForward->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    m_forward->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));

    auto zoomButton = [this](const char* name) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_zoomDec = zoomButton("btnZoomDec");
    m_zoomInc = zoomButton("btnZoomInc");
    m_zoom100 = zoomButton("btnZoom100");
    m_zoomDec->setText(QStringLiteral("-"));
    m_zoomInc->setText(QStringLiteral("+"));
    connect(m_zoomDec, &QToolButton::clicked, this, [this] { zoomStep(false); });
    connect(m_zoomInc, &QToolButton::clicked, this, [this] { zoomStep(true); });
    // Moves the slider and leaves the rest to its `valueChanged` handler. If it already stands at
    // actual size, nothing is emitted.
    connect(m_zoom100, &QToolButton::clicked, this, [this] { m_zoomSlider->setValue(ZoomControl::kActualSize); });

    m_zoomSlider = new QSlider(Qt::Horizontal, this);
    m_zoomSlider->setObjectName(QStringLiteral("tbZoom"));
    // The range must come before the value, because a slider clamps its value to the range it has
    // at that moment.
    m_zoomSlider->setRange(ZoomControl::kMinimum, ZoomControl::kMaximum);
    m_zoomSlider->setSingleStep(ZoomControl::kStep);
    m_zoomSlider->setPageStep(10 * ZoomControl::kStep);
    m_zoomSlider->setTickPosition(QSlider::NoTicks);
    // Set before `valueChanged` is connected, so building the bar emits no zoomChanged; the
    // constructor's closing showZoom() fills the label instead.
    m_zoomSlider->setValue(m_zoom.position());
    m_zoomSlider->setMinimumWidth(120);
    // The zoom buttons, the slider and setZoomPercent() all meet here. The model is updated first,
    // so the label and the emitted percentage are read from the new position.
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this](int position) {
        m_zoom.setPosition(position);
        showZoom();
        emit zoomChanged(m_zoom.zoomPercent());
    });

    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("lbZoom"));
    // Reserves room for a long text, so the neighbouring controls do not shift as the number of
    // digits changes.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("500.5 %")));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {m_rewind, m_back, m_play, m_stop, m_forward, m_fastForward})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_zoomDec);
    buttons->addWidget(m_zoomSlider);
    buttons->addWidget(m_zoomInc);
    buttons->addWidget(m_zoom100);
    buttons->addWidget(m_zoomLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_trackBar);
    layout->addLayout(buttons);

    connect(&m_controller, &PlaybackController::stateChanged, this, &PlaybackBar::showControllerState);
    retranslate();
    showControllerState();
    showZoom();
}

// The number is both what a click sends to the controller and the button's "number" property. It
// has to be one of the PlaybackController constants, as in the constructor's calls.
QToolButton* PlaybackBar::addPlaybackButton(int number, const char* name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoRaise(true);
    button->setProperty("number", number);
    connect(button, &QToolButton::clicked, &m_controller, [this, number] { m_controller.click(number); });
    return button;
}

void PlaybackBar::retranslate()
{
    // The playback buttons show an icon without text, so the accessible name is what a screen
    // reader can announce for them.
    const auto hint = [](QToolButton* button, const QString& text) {
        button->setToolTip(text);
        button->setAccessibleName(text);
    };
    hint(m_play, tr("Play the current animation"));
    hint(m_stop, tr("Stop the currently playing animation"));
    hint(m_back, tr("Go to the previous frame"));
    hint(m_rewind, tr("Go to the first frame"));
    hint(m_fastForward, tr("Go to the last frame"));
    hint(m_forward, tr("Go to the next frame"));
    hint(m_zoomDec, tr("Decrease"));
    hint(m_zoomInc, tr("Increase"));
    hint(m_zoom100, tr("Actual size"));
    m_zoom100->setText(tr("100 %"));
}

void PlaybackBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PlaybackBar::showControllerState()
{
    m_play->setEnabled(m_controller.playEnabled());
    m_stop->setEnabled(m_controller.stopEnabled());
    for (QToolButton* b : {m_back, m_rewind, m_fastForward, m_forward})
        b->setEnabled(m_controller.stepEnabled());
    // Both calls below can change the value. If the slider stands at 9 and the new maximum is 4,
    // setRange() alone moves it to 4, which would reach the controller as a user's move. The range
    // goes first so that the new position is not clamped to the old maximum.
    const QSignalBlocker quiet(m_trackBar);
    m_trackBar->setRange(0, m_controller.trackBarMaximum());
    m_trackBar->setValue(m_controller.trackBarPosition());
    m_trackBar->setEnabled(m_controller.trackBarEnabled());
}

void PlaybackBar::showZoom()
{
    m_zoomLabel->setText(m_zoom.label());
    m_zoomDec->setEnabled(m_zoom.decreaseEnabled());
    m_zoomInc->setEnabled(m_zoom.increaseEnabled());
}

// Slider positions are tenths of a percent: 66.67 becomes 666.7 and rounds to position 667. A
// position outside the slider's range is clamped. If the position changes, the `valueChanged`
// handler updates the model and emits zoomChanged; if it is the same, nothing is emitted.
void PlaybackBar::setZoomPercent(double percent)
{
    m_zoomSlider->setValue(int(std::lround(percent * 10.0)));
}

void PlaybackBar::zoomStep(bool increase)
{
    if (increase)
        m_zoom.increase();
    else
        m_zoom.decrease();
    // A step that would pass the limit only disables its button; otherwise
    // the slider takes the new position and reports it.
    m_zoomSlider->setValue(m_zoom.position());
    // When the step was refused, the slider value is unchanged and its handler does not run, so
    // the button states have to be refreshed here.
    showZoom();
}

bool PlaybackBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_trackBar)
        return QWidget::eventFilter(watched, event);
    // A press on the track bar (mouse, wheel or keys) is the user moving it;
    // the slider handles the event between the press and the release.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Told before the slider sees the press, so a jump caused by the click already falls
        // within the user's move. Returning false lets the slider handle the event as usual.
        m_controller.trackBarPressed();
        return false;
    case QEvent::MouseButtonRelease:
        // The slider finishes the release before the controller hears of it, so a last value
        // change still arrives within the move. The cast is needed because event() is protected in
        // QSlider but public in QObject. Calling it directly does not pass through this filter
        // again, and returning true keeps the slider from handling the event twice.
        static_cast<QObject*>(m_trackBar)->event(event);
        m_controller.trackBarReleased();
        return true;
    case QEvent::KeyPress:
        if (!isTrackBarKey(event))
            return false;
        [[fallthrough]];
    case QEvent::Wheel:
        // A key or a wheel turn has no separate release to wait for, so each event makes a
        // complete move: press, the slider's value change, release. A held key repeats the whole
        // sequence with each repeated press.
        m_controller.trackBarPressed();
        static_cast<QObject*>(m_trackBar)->event(event);
        m_controller.trackBarReleased();
        return true;
    default:
        return false;
    }
}

} // namespace tessaly
