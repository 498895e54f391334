// ImportVideoForm (see the header).
#include "generators/ui/ImportVideoForm.h"

#include "editor/dialogs/SizeFields.h"
#include "generators/VideoPlayer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

// The time line under the player: the clip's span, the start marker
// (yellow), the end marker and the section between them.
class VideoTimeLine : public QWidget {
public:
    // The bar keeps no link to the clip: the form pushes the span with setSpan and the marks with
    // setMarkers, and both ask for a repaint, so the drawing follows whatever was set last.
    explicit VideoTimeLine(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("TimeLine"));
        setMinimumHeight(18);
    }
    void setSpan(int64_t durationUs) { m_duration = durationUs; update(); }
    void setMarkers(std::optional<int64_t> start, std::optional<int64_t> end)
    {
        m_start = start;
        m_end = end;
        update();
    }

protected:
    // Paints from back to front: frame, selected section, start marker, end marker. The section
    // goes down before the markers so that its translucent blue does not tint them, and the end
    // marker covers the start marker where the two overlap.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The inset of 4 at top and bottom lets the markers, drawn over the full widget height,
        // stick out above and below the bar.
        const QRect r = rect().adjusted(2, 4, -2, -4);
        p.fillRect(r, palette().base());
        p.setPen(palette().mid().color());
        p.drawRect(r);
        // A span of 0, as resetForm sets it, leaves an empty bar. The check must come before the
        // mapping below, which divides by the span.
        if (m_duration <= 0)
            return;
        // Maps a time to a pixel in proportion to the span. In a widget 204 pixels wide the bar
        // starts at 2 and is 200 wide, so half of the duration lands at 2 + 100 = 102.
        const auto x = [&](int64_t t) { return r.left() + int(double(r.width()) * double(t) / double(m_duration)); };
        // The section needs both ends; a lone start marker is drawn without it.
        if (m_start && m_end)
            p.fillRect(QRect(QPoint(x(*m_start), r.top()), QPoint(x(*m_end), r.bottom())), QColor(80, 140, 220, 140));
        if (m_start)
            p.fillRect(QRect(x(*m_start) - 2, rect().top(), 4, height()), Qt::yellow);
        if (m_end)
            p.fillRect(QRect(x(*m_end) - 2, rect().top(), 4, height()), QColor(230, 120, 0));
    }

private:
    // Microseconds, the same unit as the marker times, since the two are divided by each other.
    int64_t m_duration = 0;
    // An empty optional means the mark is not set, which keeps it apart from a mark at time 0.
    std::optional<int64_t> m_start;
    std::optional<int64_t> m_end;
};

namespace {

QToolButton* playerButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the widgets, then wires them. Requests go to the player as next, previous, seek and
// startExtraction, and answers come back as signals: picture leads to showPicture, noPicture to
// the handler below, extractionFinished to the method of that name. The bar, the clock and the
// marks are therefore updated from the picture that arrived, not from the request.
ImportVideoForm::ImportVideoForm(QWidget* parent)
    : QDialog(parent)
    , m_player(new VideoPlayer(this))
{
    setObjectName(QStringLiteral("ImportVideoForm"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    m_playerArea = new QLabel(this);
    m_playerArea->setObjectName(QStringLiteral("PlayerArea"));
    m_playerArea->setAlignment(Qt::AlignCenter);
    m_playerArea->setMinimumSize(480, 270);
    m_playerArea->setStyleSheet(QStringLiteral("background: black"));
    layout->addWidget(m_playerArea, 1);

    auto* bar = new QHBoxLayout();
    m_btnRewind = playerButton(this, "btnRewind", QStyle::SP_MediaSkipBackward);
    m_btnBack = playerButton(this, "btnBackOneFrame", QStyle::SP_MediaSeekBackward);
    m_btnPlay = playerButton(this, "btnPlay", QStyle::SP_MediaPlay);
    m_btnStop = playerButton(this, "btnStop", QStyle::SP_MediaPause);
    m_btnForward = playerButton(this, "btnForwardOneFrame", QStyle::SP_MediaSeekForward);
    m_btnFastForward = playerButton(this, "btnFastForward", QStyle::SP_MediaSkipForward);
    m_trackBar = new QSlider(Qt::Horizontal, this);
    m_trackBar->setObjectName(QStringLiteral("TrackBar1"));
    m_counter = new QLabel(QStringLiteral("0000"), this);
    m_counter->setObjectName(QStringLiteral("lbCounter"));
    m_time = new QLabel(QStringLiteral("00:00:00"), this);
    m_time->setObjectName(QStringLiteral("lbTime"));
    m_duration = new QLabel(QStringLiteral("00:00:00"), this);
    m_duration->setObjectName(QStringLiteral("lbDuration"));
    for (QToolButton* b : {m_btnRewind, m_btnBack, m_btnPlay, m_btnStop, m_btnForward, m_btnFastForward})
        bar->addWidget(b);
    bar->addWidget(m_trackBar, 1);
    bar->addWidget(m_counter);
    bar->addWidget(m_time);
    bar->addWidget(new QLabel(QStringLiteral("/"), this));
    bar->addWidget(m_duration);
    layout->addLayout(bar);
    m_timeLine = new VideoTimeLine(this);
    layout->addWidget(m_timeLine);

    auto* grid = new QGridLayout();
    m_btnStart = new QPushButton(this);
    m_btnStart->setObjectName(QStringLiteral("btnStart"));
    m_btnEnd = new QPushButton(this);
    m_btnEnd->setObjectName(QStringLiteral("btnEnd"));
    m_startLabel = new QLabel(this);
    m_endLabel = new QLabel(this);
    m_totalLabel = new QLabel(this);
    m_edStart = readOnlyBox(this, "edStartFrame");
    m_edEnd = readOnlyBox(this, "edEndFrame");
    m_edTotal = readOnlyBox(this, "edTotalFrames");
    grid->addWidget(m_btnStart, 0, 0);
    grid->addWidget(m_startLabel, 0, 1);
    grid->addWidget(m_edStart, 0, 2);
    grid->addWidget(m_btnEnd, 1, 0);
    grid->addWidget(m_endLabel, 1, 1);
    grid->addWidget(m_edEnd, 1, 2);
    grid->addWidget(m_totalLabel, 2, 1);
    grid->addWidget(m_edTotal, 2, 2);

    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    m_width = new QSpinBox(this);
    m_width->setObjectName(QStringLiteral("spWidthEdit"));
    m_height = new QSpinBox(this);
    m_height->setObjectName(QStringLiteral("spHeightEdit"));
    // One wide range for both boxes, whatever the clip. The tighter limit, the size of the open
    // clip, is applied in widthEdited and heightEdited.
    for (QSpinBox* s : {m_width, m_height})
        s->setRange(1, kVideoMaxSide);
    m_aspect = new QCheckBox(this);
    m_aspect->setObjectName(QStringLiteral("spAspectRatio"));
    m_aspect->setChecked(true);
    m_originalSize = new QLabel(this);
    m_originalSize->setObjectName(QStringLiteral("lbOriginalSize"));
    grid->addWidget(m_widthLabel, 0, 3);
    grid->addWidget(m_width, 0, 4);
    grid->addWidget(m_heightLabel, 1, 3);
    grid->addWidget(m_height, 1, 4);
    grid->addWidget(m_aspect, 2, 3, 1, 2);
    grid->addWidget(m_originalSize, 3, 3, 1, 2);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout();
    m_progressText = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbExtraction"));
    m_btnCancelExtraction = new QPushButton(this);
    m_btnCancelExtraction->setObjectName(QStringLiteral("btnCancelExtraction"));
    m_btnCreate = new QPushButton(this);
    m_btnCreate->setObjectName(QStringLiteral("btnCreateGIF"));
    bottom->addWidget(m_progressText);
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_btnCancelExtraction);
    bottom->addStretch();
    bottom->addWidget(m_btnCreate);
    layout->addLayout(bottom);

    m_playTimer = new QTimer(this);
    m_playTimer->setObjectName(QStringLiteral("Timer1"));

    connect(m_btnPlay, &QToolButton::clicked, this, &ImportVideoForm::btnPlayClick);
    connect(m_btnStop, &QToolButton::clicked, this, &ImportVideoForm::btnStopClick);
    connect(m_btnBack, &QToolButton::clicked, this, &ImportVideoForm::btnBackOneFrameClick);
    connect(m_btnForward, &QToolButton::clicked, this, &ImportVideoForm::btnForwardOneFrameClick);
    connect(m_btnRewind, &QToolButton::clicked, this, &ImportVideoForm::btnRewindClick);
    connect(m_btnFastForward, &QToolButton::clicked, this, &ImportVideoForm::btnFastForwardClick);
    connect(m_btnStart, &QPushButton::clicked, this, &ImportVideoForm::btnStartClick);
    connect(m_btnEnd, &QPushButton::clicked, this, &ImportVideoForm::btnEndClick);
    connect(m_btnCreate, &QPushButton::clicked, this, &ImportVideoForm::btnCreateGIFClick);
    connect(m_btnCancelExtraction, &QPushButton::clicked, this, &ImportVideoForm::cancelExtraction);
    connect(m_width, &QSpinBox::valueChanged, this, &ImportVideoForm::widthEdited);
    connect(m_height, &QSpinBox::valueChanged, this, &ImportVideoForm::heightEdited);
    // While the handle is held, showPicture leaves the bar alone; otherwise a picture arriving
    // during the drag would pull the handle away from the mouse.
    connect(m_trackBar, &QSlider::sliderPressed, this, [this] { m_changing = true; });
    connect(m_trackBar, &QSlider::sliderReleased, this, [this] {
        m_changing = false;
        m_player->seek(m_clip.seekTimeOfFrame(m_trackBar->value()));
        setButtonsAsPaused();
    });
    // Keys, the wheel and clicks beside the handle move the bar without a
    // press and release; the picture follows them as it follows a drag.
    connect(m_trackBar, &QSlider::actionTriggered, this, [this](int) {
        // A drag triggers this signal too, but it is served by the press and release handlers
        // above.
        if (m_trackBar->isSliderDown())
            return;
        m_playTimer->stop();
        // QSlider emits actionTriggered after moving sliderPosition but before value follows, so
        // value() would still give the old frame here.
        const int target = m_trackBar->sliderPosition();
        m_counter->setText(QStringLiteral("%1 / %2").arg(target).arg(m_trackBar->maximum()));
        m_player->seek(m_clip.seekTimeOfFrame(target));
        // Queued because setButtonsAsPaused reads value(), which the slider updates only after
        // this handler returns. Called directly, it would judge start and end by the old position.
        QMetaObject::invokeMethod(this, &ImportVideoForm::setButtonsAsPaused, Qt::QueuedConnection);
    });
    connect(m_playTimer, &QTimer::timeout, this, [this] {
        // A tick while the last picture is still being decoded is skipped.
        if (m_player->pending() == 0)
            m_player->next();
    });
    connect(m_player, &VideoPlayer::picture, this, &ImportVideoForm::showPicture);
    // Handles a request that gave no picture. After a fast forward it walks back from the end, one
    // frame a try and at most ten: with a maximum of 300 it seeks 299, 298 and so on down to 290.
    // On a short clip the position check ends the walk at frame 0. In other cases a running
    // playback is stopped.
    connect(m_player, &VideoPlayer::noPicture, this, [this] {
        if (m_fastForwarding && m_fastForwardTry < 10 && position() - m_fastForwardTry > 0) {
            // Nothing at the very end: try the positions before it.
            ++m_fastForwardTry;
            m_player->seek(m_clip.seekTimeOfFrame(m_trackBar->maximum() - m_fastForwardTry));
            return;
        }
        m_fastForwarding = false;
        if (m_playTimer->isActive())
            btnStopClick();
    });
    connect(m_player, &VideoPlayer::extractionProgress, this, [this](int frames) { m_progress->setValue(frames); });
    connect(m_player, &VideoPlayer::extractionFinished, this, &ImportVideoForm::extractionFinished);

    // Both calls touch nearly all the widgets, so they can only come after the whole form is
    // built.
    resetForm();
    retranslate();
}

ImportVideoForm::~ImportVideoForm() = default;

// Sets every translated text. Besides a language change, openClip calls it as well, because the
// original size line contains the dimensions of the current clip.
void ImportVideoForm::retranslate()
{
    setWindowTitle(tr("Import video"));
    m_btnPlay->setToolTip(tr("Play [Space]"));
    m_btnStop->setToolTip(tr("Pause [Space]"));
    m_btnBack->setToolTip(tr("Back one frame [Left]"));
    m_btnForward->setToolTip(tr("Forward one frame [Right]"));
    m_btnRewind->setToolTip(tr("Rewind [Ctrl+Left]"));
    m_btnFastForward->setToolTip(tr("Fast forward [Ctrl+Right]"));
    m_btnStart->setText(tr("Start"));
    m_btnEnd->setText(tr("End"));
    m_startLabel->setText(tr("Start frame:"));
    m_endLabel->setText(tr("End frame:"));
    m_totalLabel->setText(tr("The total number of selected frames:"));
    m_widthLabel->setText(tr("Width:"));
    m_heightLabel->setText(tr("Height:"));
    m_aspect->setText(tr("Aspect ratio"));
    m_originalSize->setText(tr("Original size:") + QLatin1Char(' ') +
                            QString::asprintf("%d x %d", m_clip.width, m_clip.height));
    m_btnCreate->setText(tr("Create GIF animation"));
    m_btnCancelExtraction->setText(tr("Cancel"));
    m_progressText->setText(tr("Frames extracting..."));
}

void ImportVideoForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// The form only keeps the pointers, so both objects must still exist when an extraction ends.
// Unless both are set, extractionFinished applies nothing and the dialog stays open.
void ImportVideoForm::setTarget(AnimationDocument* document, UndoJournal* journal)
{
    m_document = document;
    m_journal = journal;
}

// A handler in m_report takes the place of the message box, so that no modal window opens.
void ImportVideoForm::report(const QString& text)
{
    if (m_report)
        m_report(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

// Returns to the state with no clip. It stops playback first, so that no tick asks for a picture
// while the fields are cleared.
void ImportVideoForm::resetForm()
{
    m_playTimer->stop();
    m_clip = VideoClip();
    m_currentPts = m_startPts = m_endPts = 0;
    // A frame of -1 means "not marked"; the times of the marks count only while their frame is 0
    // or more.
    m_startFrame = m_endFrame = -1;
    m_changing = false;
    m_playerArea->clear();
    m_trackBar->setEnabled(false);
    m_trackBar->setRange(0, 0);
    m_counter->setText(QStringLiteral("0000"));
    m_time->setText(QStringLiteral("00:00:00"));
    m_duration->setText(QStringLiteral("00:00:00"));
    m_timeLine->setSpan(0);
    m_timeLine->setMarkers(std::nullopt, std::nullopt);
    m_edStart->clear();
    m_edEnd->clear();
    m_edTotal->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnPlay, m_btnStop, m_btnBack, m_btnForward, m_btnRewind,
                                                      m_btnFastForward, m_btnStart, m_btnEnd, m_btnCreate})
        w->setEnabled(false);
    setExtracting(false);
}

// Clears the form and closes the old clip before probing the new one, so a file that cannot be
// read leaves an empty form, not the previous clip. The result goes into a local and reaches
// m_clip only when the probe succeeded.
bool ImportVideoForm::openClip(const QString& path)
{
    resetForm();
    m_player->close();
    VideoClip clip;
    if (const QString error = probeVideoClip(path, clip); !error.isEmpty()) {
        report(error);
        return false;
    }
    m_clip = clip;
    m_trackBar->setEnabled(m_clip.seekable);
    const QSize size = defaultVideoImportSize(m_clip.size());
    {
        // m_clip is already set, so without this guard setting the width would run widthEdited,
        // which could recompute the height from the aspect ratio in the middle of the assignment.
        const QScopedValueRollback guard(m_dontChange, true);
        m_width->setValue(size.width());
        m_height->setValue(size.height());
    }
    m_playTimer->setInterval(m_clip.intervalMs);
    m_duration->setText(videoTimeText(m_clip.durationUs));
    m_timeLine->setSpan(m_clip.durationUs);
    setupPositionBar();
    retranslate();
    // The other buttons wait for their condition: Back and Rewind for a position after the start,
    // Stop for playback, End for a start mark, and Create for a complete range.
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnPlay, m_btnForward, m_btnFastForward, m_btnStart})
        w->setEnabled(true);
    // Before the first show the area has not been laid out yet.
    m_player->open(path, m_playerArea->size().expandedTo(m_playerArea->minimumSize()));
    // Asks for the first picture, so the player area is filled before Play is pressed.
    m_player->next();
    return true;
}

void ImportVideoForm::setupPositionBar()
{
    // Both values are read before setMaximum, which clamps the slider's value to the new maximum
    // and would lose the old proportion.
    const int oldMax = m_trackBar->maximum();
    const int oldPosition = m_trackBar->value();
    const int max = std::max(m_clip.frameCount, 0);
    m_trackBar->setMaximum(max);
    m_trackBar->setTickPosition(QSlider::TicksBelow);
    // About ten ticks over the bar: 250 frames give one every 25. Below 11 frames each frame has
    // its own tick.
    m_trackBar->setTickInterval(max < 11 ? 1 : max / 10);
    // The page step grows with the clip: 2 up to 9 frames, 5 from 10 to 99, then a twentieth of
    // the length, so 250 frames give 12.
    m_trackBar->setPageStep(max <= 9 ? 2 : max > 99 ? max / 20 : 5);
    // Keeps the relative place when the length changes: position 25 of 100 becomes 50 of 200. The
    // product is taken in 64 bits, as two large frame numbers could overflow an int. With an old
    // maximum of 0 there is no proportion to keep.
    if (oldMax > 0)
        m_trackBar->setValue(int(roundHalfEven(int64_t(max) * oldPosition, oldMax)));
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_trackBar->value()).arg(max));
}

int ImportVideoForm::position() const
{
    return m_trackBar->value();
}

QSize ImportVideoForm::outputSize() const
{
    return {m_width->value(), m_height->value()};
}

void ImportVideoForm::setPosition(int position)
{
    // setValue does not emit actionTriggered, so moving the bar from code does not start another
    // seek.
    m_trackBar->setValue(position);
    m_counter->setText(QStringLiteral("%1 / %2").arg(position).arg(m_trackBar->maximum()));
}

// Takes in each picture the player delivers. m_currentPts, set here, is what btnStartClick and
// btnEndClick store as the time of a mark and what stepping back starts from. A picture without a
// time stamp counts as time 0.
void ImportVideoForm::showPicture(const QImage& image, qint64 ptsUs, bool hasPts)
{
    m_fastForwarding = false;
    m_currentPts = hasPts ? ptsUs : 0;
    m_time->setText(videoTimeText(m_currentPts));
    // The bar stays put during a drag, and also when the clip has no known duration to place the
    // time in.
    if (!m_changing && m_clip.durationUs > 0)
        setPosition(m_clip.frameAtTime(m_currentPts));
    m_playerArea->setPixmap(QPixmap::fromImage(image));
    // Playback ends when the bar reaches its maximum; if the pictures run out earlier, the
    // noPicture handler stops it.
    if (m_playTimer->isActive() && position() >= m_trackBar->maximum())
        btnStopClick();
}

// Derives the buttons from the bar's value alone. Callers must therefore move the bar first, or
// correct the buttons afterwards as the two single-frame steps do.
void ImportVideoForm::setButtonsAsPaused()
{
    const int p = position();
    const bool atStart = p <= 0;
    const bool atEnd = p >= m_trackBar->maximum();
    m_btnPlay->setEnabled(true);
    m_btnStop->setEnabled(false);
    m_btnBack->setEnabled(!atStart);
    m_btnRewind->setEnabled(!atStart);
    m_btnForward->setEnabled(!atEnd);
    m_btnFastForward->setEnabled(!atEnd);
}

// Playback is only the timer: each tick asks the player for the next picture, at the interval
// openClip took from the clip.
void ImportVideoForm::btnPlayClick()
{
    if (!m_btnPlay->isEnabled())
        return;
    m_changing = false;
    m_playTimer->start();
    m_btnStop->setEnabled(true);
    m_btnPlay->setEnabled(false);
    for (QToolButton* b : {m_btnBack, m_btnForward, m_btnRewind, m_btnFastForward})
        b->setEnabled(true);
}

void ImportVideoForm::btnStopClick()
{
    m_playTimer->stop();
    setButtonsAsPaused();
}

void ImportVideoForm::btnRewindClick()
{
    m_playTimer->stop();
    // The bar is moved before the buttons are set, so Back and Rewind go off at once without
    // waiting for the picture.
    setPosition(0);
    m_player->seek(0);
    setButtonsAsPaused();
}

// Steps back from the time of the picture on show, not from the bar's frame number.
void ImportVideoForm::btnBackOneFrameClick()
{
    m_playTimer->stop();
    m_player->previous(m_currentPts);
    setButtonsAsPaused();
    // The bar may still stand at the end when the buttons are set, which would leave both forward
    // buttons off after a step away from the end.
    m_btnForward->setEnabled(true);
    m_btnFastForward->setEnabled(true);
}

void ImportVideoForm::btnForwardOneFrameClick()
{
    m_playTimer->stop();
    m_player->next();
    setButtonsAsPaused();
    // The mirror case of the step back: from frame 0 the bar may not have moved yet, so the
    // backward buttons are switched on here.
    m_btnBack->setEnabled(true);
    m_btnRewind->setEnabled(true);
}

// Seeks to the bar's maximum and arms the retry. Should no picture exist there, the noPicture
// handler uses m_fastForwarding and m_fastForwardTry to try earlier frames; the first picture
// shown ends the retry.
void ImportVideoForm::btnFastForwardClick()
{
    m_playTimer->stop();
    const int max = m_trackBar->maximum();
    setPosition(max);
    m_fastForwarding = true;
    m_fastForwardTry = 0;
    m_player->seek(m_clip.seekTimeOfFrame(max));
    setButtonsAsPaused();
}

// Rebuilds everything that depends on the marks: boxes, time line and Create button. It must run
// after each change of a mark. Marks at 10 and 25 show a total of 16.
void ImportVideoForm::updateRangeBoxes()
{
    m_edStart->setText(m_startFrame >= 0 ? QString::number(m_startFrame) : QString());
    m_edEnd->setText(m_endFrame >= 0 ? QString::number(m_endFrame) : QString());
    // Both marked frames are kept.
    m_edTotal->setText(m_startFrame >= 0 && m_endFrame > m_startFrame ? QString::number(m_endFrame - m_startFrame + 1)
                                                                      : QString());
    m_timeLine->setMarkers(m_startFrame >= 0 ? std::optional<int64_t>(m_startPts) : std::nullopt,
                           m_endFrame >= 0 ? std::optional<int64_t>(m_endPts) : std::nullopt);
    m_timeLine->setToolTip(m_startFrame < 0 ? QString()
                                            : tr("Time:") + QLatin1Char(' ') + videoPreciseTimeText(m_startPts));
    // The same condition as for the total: the end must lie after the start, so a selection has at
    // least two frames.
    m_btnCreate->setEnabled(m_startFrame >= 0 && m_endFrame > m_startFrame);
}

void ImportVideoForm::btnStartClick()
{
    if (!m_btnStart->isEnabled())
        return;
    // The time belongs to the picture last shown, the frame number to the bar.
    m_startPts = m_currentPts;
    m_startFrame = position();
    // An end at or before the new start is dropped, not moved: with the end at 40, a new start at
    // 40 clears it, while a start at 39 keeps it.
    if (m_endFrame >= 0 && m_endFrame <= m_startFrame)
        m_endFrame = -1;
    m_btnEnd->setEnabled(true);
    updateRangeBoxes();
}

void ImportVideoForm::btnEndClick()
{
    if (!m_btnEnd->isEnabled())
        return;
    // A refused end changes nothing, so an end marked earlier stays valid.
    if (position() <= m_startFrame) {
        report(tr("End frame should be higher then start one!"));
        return;
    }
    m_endPts = m_currentPts;
    m_endFrame = position();
    updateRangeBoxes();
}

// Limits the width to the clip and, with the aspect box checked, derives the height. For a clip of
// 1920 x 1080, entering 2000 shows the message and sets 1920.
void ImportVideoForm::widthEdited(int width)
{
    if (m_dontChange || m_clip.width <= 0)
        return;
    // The setValue calls below emit valueChanged again. The guard makes both edit handlers return
    // at once, so width and height do not keep correcting each other.
    const QScopedValueRollback guard(m_dontChange, true);
    if (width > m_clip.width) {
        report(tr("The animation cannot be larger than the video (%1 x %2).").arg(m_clip.width).arg(m_clip.height));
        width = m_clip.width;
        m_width->setValue(width);
    }
    // The derived height is capped too, so that it cannot exceed the clip's own.
    if (m_aspect->isChecked())
        m_height->setValue(std::min(m_clip.height, videoHeightForWidth(width, m_clip.size())));
}

void ImportVideoForm::heightEdited(int height)
{
    if (m_dontChange || m_clip.height <= 0)
        return;
    const QScopedValueRollback guard(m_dontChange, true);
    if (height > m_clip.height) {
        report(tr("The animation cannot be larger than the video (%1 x %2).").arg(m_clip.width).arg(m_clip.height));
        height = m_clip.height;
        m_height->setValue(height);
    }
    if (m_aspect->isChecked())
        m_width->setValue(std::min(m_clip.width, videoWidthForHeight(height, m_clip.size())));
}

// Switching on hides nothing but locks the controls; switching off only hides the progress row.
// Which controls may come back depends on the clip and the marks, so extractionFinished restores
// them itself.
void ImportVideoForm::setExtracting(bool on)
{
    m_progressText->setVisible(on);
    m_progress->setVisible(on);
    m_btnCancelExtraction->setVisible(on);
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnStart, m_btnEnd, m_width, m_height, m_aspect,
                                                      m_trackBar, m_btnPlay, m_btnForward, m_btnBack,
                                                      m_btnRewind, m_btnFastForward})
        if (on)
            w->setEnabled(false);
    if (on)
        m_btnCreate->setEnabled(false);
}

void ImportVideoForm::btnCreateGIFClick()
{
    if (!m_btnCreate->isEnabled() || m_player->extracting())
        return;
    // Playback stops first, so that no tick asks for pictures while the frames are being
    // extracted.
    m_playTimer->stop();
    VideoImportRequest request;
    request.path = m_clip.path;
    request.startFrame = m_startFrame;
    request.endFrame = m_endFrame;
    request.size = outputSize();
    // The bar is scaled to the frames that can really come: the selection with both ends, or the
    // import limit when the selection is longer.
    m_progress->setRange(0, std::min(m_endFrame - m_startFrame + 1, kVideoImportMaxFrames));
    m_progress->setValue(0);
    setExtracting(true);
    m_player->startExtraction(request);
}

void ImportVideoForm::cancelExtraction()
{
    // The form stays locked here; extractionFinished is what unlocks it.
    m_player->cancelExtraction();
}

// Takes the result over from the player, unlocks the form, then decides whether to use the frames.
// Only a successful import closes the dialog. After an error, a cancel or a refused question it
// stays open with the marks intact, so the user can try again. extractionEnded is emitted once on
// either way out.
void ImportVideoForm::extractionFinished()
{
    std::unique_ptr<VideoExtraction> x = m_player->takeExtraction();
    setExtracting(false);
    m_width->setEnabled(true);
    m_height->setEnabled(true);
    m_aspect->setEnabled(true);
    m_btnStart->setEnabled(true);
    m_btnEnd->setEnabled(m_startFrame >= 0);
    m_trackBar->setEnabled(m_clip.seekable);
    setButtonsAsPaused();
    // Also brings back the Create button, which setExtracting had switched off.
    updateRangeBoxes();
    bool keep = x && x->ok();
    if (x && !x->error.isEmpty())
        report(x->error);
    // When the frame limit cut the selection short, the user decides whether the frames gathered
    // so far are wanted. m_ask, if set, answers in place of the message box.
    if (keep && x->limitReached)
        keep = m_ask ? m_ask(videoLimitQuestion(x->frames))
                     : QMessageBox::question(this, windowTitle(), videoLimitQuestion(x->frames),
                                             QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    if (keep && m_document && m_journal) {
        if (const QString error = applyVideoExtraction(*m_document, *m_journal, *x); !error.isEmpty()) {
            report(error);
        } else {
            // Emitted before accept, so listeners hear of the end while the dialog is not yet
            // closed.
            emit extractionEnded();
            accept();
            return;
        }
    }
    emit extractionEnded();
}

void ImportVideoForm::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Space:
        // Space toggles: an enabled Play button means that nothing is playing.
        m_btnPlay->isEnabled() ? btnPlayClick() : btnStopClick();
        return;
    case Qt::Key_Left:
        if (ctrl)
            btnRewindClick();
        else
            btnBackOneFrameClick();
        return;
    case Qt::Key_Right:
        if (ctrl)
            btnFastForwardClick();
        else
            btnForwardOneFrameClick();
        return;
    case Qt::Key_Escape:
        if (m_player->extracting()) {
            cancelExtraction();
            return;
        }
        // With no extraction running, Escape goes on to QDialog, which calls reject.
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void ImportVideoForm::reject()
{
    // Escape and the close box during an extraction cancel it first.
    if (m_player->extracting()) {
        cancelExtraction();
        return;
    }
    // The clip is released here, on the way out of a cancelled dialog.
    m_player->close();
    QDialog::reject();
}

void ImportVideoForm::closeEvent(QCloseEvent* event)
{
    if (m_player->extracting()) {
        cancelExtraction();
        // Ignoring the event keeps the window open until the extraction has ended; the user then
        // closes it again.
        event->ignore();
        return;
    }
    m_playTimer->stop();
    // QDialog answers the close of a visible dialog with reject, which closes the player.
    QDialog::closeEvent(event);
}

} // namespace tessaly
