// TransitionForm: gathers the transition's choices, previews the run and
// commits it through the operations of generators/TransitionFrames.
#include "generators/ui/TransitionForm.h"

#include "app/ui/UserDialogs.h"
#include "document/AnimationDocument.h"
#include "document/MemoryBudget.h"
#include "editor/FrameProgress.h"
#include "generators/transitions/TransitionEffects.h"
#include "import/PictureReader.h"
#include "platform/WorkingSet.h"
#include "undo/UndoJournal.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>

namespace tessaly {

namespace {

// Size of the start, end and preview views alike.
constexpr QSize kViewSize(220, 165);

// Fits the picture into the box without distortion, enlarging small ones too: 400 x 100 in a 220 x
// 165 box becomes 220 x 55. A null picture gives a null pixmap, which empties the label it is set
// on.
QPixmap thumbnail(const QImage& picture, QSize box)
{
    if (picture.isNull())
        return {};
    return QPixmap::fromImage(picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The fixed size keeps the layout still when pictures of other proportions, or none, are shown.
QLabel* pictureView(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(kViewSize);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// Hands the widget back with its own type, so that naming it fits into the assignment.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// m_dialogs is initialised from m_ownDialogs, which therefore has to come first in the class
// declaration: members are initialised in that order, not in the order written here.
TransitionForm::TransitionForm(QWidget* parent)
    : QDialog(parent), m_ownDialogs(std::make_unique<UserDialogs>()), m_dialogs(m_ownDialogs.get())
{
    setObjectName(QStringLiteral("TransitionForm"));
    setModal(true);

    m_startLabel = new QLabel(this);
    m_endLabel = new QLabel(this);
    m_firstImage = pictureView(this, "FirstTransitionImage");
    m_endImage = pictureView(this, "EndTransitionImage");
    m_previewView = pictureView(this, "TransitionList");
    m_effects = named(new QListWidget(this), "cmbTransition");
    m_effects->addItems(transitions::effectNames()); // the names stand in both languages
    // A row is selected from the beginning, so selectedTransitionEffect() starts at 1 and not at
    // 0, its result for no selection.
    m_effects->setCurrentRow(0);
    m_smoothLabel = new QLabel(this);
    m_smoothness = named(new QSlider(Qt::Horizontal, this), "spSmoothTrack");
    // The range goes in before the value, because setValue() clamps to the range in force at that
    // moment.
    m_smoothness->setRange(10, kMaxTransitionSmoothness);
    m_smoothness->setValue(kDefaultTransitionSmoothness);
    m_smoothness->setTickInterval(2);
    m_smoothness->setTickPosition(QSlider::TicksBelow);
    m_delayLabel = new QLabel(this);
    m_delay = named(new QSpinBox(this), "seDelay");
    m_delay->setRange(0, kMaxTransitionDelay);
    m_delay->setValue(kDefaultTransitionDelay);
    m_oneFrame = named(new QRadioButton(this), "spUseOneFrameCheck");
    m_multiFrames = named(new QRadioButton(this), "spUseMultiFramesCheck");
    // Radio buttons exclude each other within one parent. The three sources get a parent of their
    // own, so that choosing a source does not uncheck the one-frame or multi-frame mode.
    auto* sources = new QWidget(this);
    m_nextFrame = named(new QRadioButton(sources), "spMultiNextFrameCheck");
    m_customFrame = named(new QRadioButton(sources), "spMultiCustomFrameCheck");
    m_customImage = named(new QRadioButton(sources), "spMultiCustomImageCheck");
    m_nextFrame->setChecked(true);
    m_create = named(new QPushButton(this), "spCreateTransitionButton");
    m_play = named(new QPushButton(this), "btnPlay");
    m_stop = named(new QPushButton(this), "btnStop");
    m_ok = named(new QPushButton(this), "btnOK");
    m_cancel = named(new QPushButton(this), "btnClose");

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_startLabel, 0, 0);
    layout->addWidget(m_endLabel, 0, 1);
    layout->addWidget(m_firstImage, 1, 0);
    layout->addWidget(m_endImage, 1, 1);
    layout->addWidget(m_previewView, 1, 2);
    auto* modes = new QVBoxLayout;
    modes->addWidget(m_oneFrame);
    modes->addWidget(m_multiFrames);
    auto* sourceLayout = new QVBoxLayout(sources);
    sourceLayout->setContentsMargins(20, 0, 0, 0);
    for (QRadioButton* source : {m_nextFrame, m_customFrame, m_customImage})
        sourceLayout->addWidget(source);
    modes->addWidget(sources);
    layout->addLayout(modes, 2, 0, 1, 2);
    auto* playback = new QHBoxLayout;
    playback->addWidget(m_create);
    playback->addWidget(m_play);
    playback->addWidget(m_stop);
    layout->addLayout(playback, 2, 2);
    layout->addWidget(m_effects, 0, 3, 4, 1);
    auto* values = new QGridLayout;
    values->addWidget(m_smoothLabel, 0, 0);
    values->addWidget(m_smoothness, 0, 1);
    values->addWidget(m_delayLabel, 1, 0);
    values->addWidget(m_delay, 1, 1);
    layout->addLayout(values, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons, 4, 0, 1, 4);

    // The frame picker lies over the whole dialog while it is open.
    m_picker = named(new QWidget(this), "EffectsPanel");
    // The picker is in no layout and lies above the other controls; without a filled background
    // they would show through.
    m_picker->setAutoFillBackground(true);
    m_framesView = named(new QListWidget(m_picker), "FramesView");
    m_framesView->setViewMode(QListView::IconMode);
    m_framesView->setIconSize(QSize(96, 72));
    m_pickerOk = named(new QPushButton(m_picker), "spAddImageOKButton");
    m_pickerClose = named(new QPushButton(m_picker), "spAddImageCloseButton");
    auto* pickerLayout = new QVBoxLayout(m_picker);
    pickerLayout->addWidget(m_framesView);
    auto* pickerButtons = new QHBoxLayout;
    pickerButtons->addStretch();
    pickerButtons->addWidget(m_pickerOk);
    pickerButtons->addWidget(m_pickerClose);
    pickerLayout->addLayout(pickerButtons);
    m_picker->hide();

    // The timer fires once and is started again for each picture, since each has its own delay.
    m_playTimer.setSingleShot(true);
    connect(&m_playTimer, &QTimer::timeout, this, [this] {
        // Wraps at the end: with three pictures, index 2 is followed by (2 + 1) % 3 = 0. The
        // preview must not be empty while the timer runs, or this divides by zero; hence stop()
        // comes before each place that clears or replaces it.
        showPreviewPicture((m_shown + 1) % int(m_preview.size()));
        // showPreviewPicture() has already moved m_shown on, so this is the new picture's delay.
        // The floor of 10 ms keeps a delay of zero from flooding the event loop.
        m_playTimer.start(std::max(10, m_preview[size_t(m_shown)].delayMs));
    });
    connect(m_create, &QPushButton::clicked, this, &TransitionForm::createAnimation);
    connect(m_play, &QPushButton::clicked, this, &TransitionForm::play);
    connect(m_stop, &QPushButton::clicked, this, &TransitionForm::stop);
    connect(m_ok, &QPushButton::clicked, this, &TransitionForm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TransitionForm::reject);
    // clicked() is sent for user actions only, not for setChecked(), which is why prepare() calls
    // modeChanged() itself. It is also sent for a button already checked, so a second click on a
    // source runs it again, for instance to choose another file.
    connect(m_oneFrame, &QRadioButton::clicked, this, &TransitionForm::modeChanged);
    connect(m_multiFrames, &QRadioButton::clicked, this, &TransitionForm::modeChanged);
    connect(m_nextFrame, &QRadioButton::clicked, this, &TransitionForm::useNextFrame);
    connect(m_customFrame, &QRadioButton::clicked, this, &TransitionForm::pickOtherFrame);
    connect(m_customImage, &QRadioButton::clicked, this, &TransitionForm::loadOtherImage);
    connect(m_pickerOk, &QPushButton::clicked, this, [this] { closePicker(true); });
    connect(m_pickerClose, &QPushButton::clicked, this, [this] { closePicker(false); });
    retranslate();
}

// Defaulted here, where UserDialogs is a complete type, as the owning pointer needs in order to
// delete it.
TransitionForm::~TransitionForm() = default;

// The form does not own the dialogs passed in, so they must outlive their use here. Null switches
// back to the form's own.
void TransitionForm::setDialogs(UserDialogs* dialogs)
{
    m_dialogs = dialogs ? dialogs : m_ownDialogs.get();
}

// Effects count from 1 and list rows from 0, so row 0 is effect 1.
int TransitionForm::selectedTransitionEffect() const
{
    return m_effects->currentRow() + 1;
}

// A number outside 1 to kEffectCount leaves the selection as it is.
void TransitionForm::setSelectedTransitionEffect(int effect)
{
    if (effect >= 1 && effect <= transitions::kEffectCount)
        m_effects->setCurrentRow(effect - 1);
}

// Blocks until the dialog closes and returns its result. The commit happens in accept(), so the
// caller has nothing left to insert.
int TransitionForm::openForCurrentFrame(EditContext context, bool makeObjectsRaster)
{
    prepare(context, makeObjectsRaster);
    return m_dialogs->runDialog(*this);
}

// Sets up all state that belongs to one opening, since the same form can be opened repeatedly.
// Effect, smoothness, delay and the checked source keep their last values. Only the addresses of
// the document and the journal are stored, so both must live as long as the form may use them.
void TransitionForm::prepare(EditContext context, bool makeObjectsRaster)
{
    m_document = &context.document;
    m_journal = &context.journal;
    m_progress = context.progress;
    // Flushed before the index and the picture are read, so that both describe the document after
    // any pending canvas commit.
    m_document->flushCanvasCommit();
    baseFrame = m_document->currentIndex();
    m_start = transitionFramePicture(*m_document, baseFrame, makeObjectsRaster);
    // Takes what was actually done to the start picture, which can differ from what
    // makeObjectsRaster asked for.
    DoRaster = m_start.rasterized;
    // Drawn once per opening, so repeated clicks on "Create animation" pass the same seed.
    m_seed = QRandomGenerator::global()->generate();
    m_firstImage->setPixmap(thumbnail(m_start.picture, kViewSize));
    stop();
    m_preview.clear();
    m_previewView->clear();
    // One-frame mode is the starting point; modeChanged() then drops the end picture of an earlier
    // opening.
    m_oneFrame->setChecked(true);
    modeChanged();
    // Stays off until createAnimation() has produced a preview.
    m_ok->setEnabled(false);
    m_firstImage->setFocus();
}

bool TransitionForm::multiMode() const
{
    return m_multiFrames->isChecked();
}

// Keeps the full-size picture for building the run; only the view gets the thumbnail.
void TransitionForm::setEndPicture(const QImage& picture)
{
    m_end = picture;
    m_endImage->setPixmap(thumbnail(m_end, kViewSize));
}

// Leaving multi-frame mode drops the end picture and its raster flag, so that accept() does not
// see a flag from a source no longer in use. Entering it runs the checked source at once, which
// may open the picker or a file dialog.
void TransitionForm::modeChanged()
{
    const bool multi = multiMode();
    // The casts give the braced list one common element type, without which the loop cannot deduce
    // it.
    for (QWidget* widget : {static_cast<QWidget*>(m_nextFrame), static_cast<QWidget*>(m_customFrame),
                            static_cast<QWidget*>(m_customImage), static_cast<QWidget*>(m_endImage)})
        widget->setEnabled(multi);
    if (!multi) {
        setEndPicture(QImage());
        m_endRasterized = false;
        return;
    }
    runCheckedSource();
}

void TransitionForm::runCheckedSource()
{
    if (m_nextFrame->isChecked())
        useNextFrame();
    else if (m_customFrame->isChecked())
        pickOtherFrame();
    else
        loadOtherImage();
}

void TransitionForm::useNextFrame()
{
    if (!m_document)
        return;
    // baseFrame counts from 0: in a document of five frames, the last one has index 4, and 4 + 1
    // >= 5 reports the missing neighbour. The end picture is then left as it was.
    if (baseFrame + 1 >= m_document->frameCount()) {
        m_dialogs->showError(this, tr("Missing the next frame from initial one!"));
        return;
    }
    // DoRaster is passed on so that the end frame is requested with the same treatment the start
    // frame received.
    const TransitionSource next = transitionFramePicture(*m_document, baseFrame + 1, DoRaster);
    m_endRasterized = next.rasterized;
    setEndPicture(next.picture);
}

// Only fills and shows the picker. The end picture changes later, in closePicker(true), so this
// returns before a choice is made.
void TransitionForm::pickOtherFrame()
{
    if (!m_document)
        return;
    // The picker may still be open from an earlier click, so the old entries go first. Labels
    // count from 1 while rows are frame indexes from 0.
    m_framesView->clear();
    m_framesView->setUpdatesEnabled(false);
    for (int i = 0; i < m_document->frameCount(); ++i)
        m_framesView->addItem(new QListWidgetItem(QIcon(thumbnail(m_document->picture(i), m_framesView->iconSize())),
                                                  QString::number(i + 1)));
    m_framesView->setUpdatesEnabled(true);
    m_framesView->setCurrentRow(baseFrame);
    // No layout places the picker, so it is fitted to the dialog's present size each time it
    // opens.
    m_picker->setGeometry(rect());
    m_picker->raise();
    m_picker->show();
}

// Both picker buttons end here. Cancelling keeps the previous end picture.
void TransitionForm::closePicker(bool accepted)
{
    // Read before the list is cleared, which would lose the selection. The row is also checked
    // against the frame count, as it is -1 when nothing is selected.
    const int row = m_framesView->currentRow();
    if (accepted && m_document && row >= 0 && row < m_document->frameCount()) {
        m_endRasterized = false;
        setEndPicture(m_document->picture(row));
    }
    m_picker->hide();
    m_framesView->clear();
    trimWorkingSet();
}

void TransitionForm::loadOtherImage()
{
    if (!m_document)
        return;
    const QString path = m_dialogs->chooseOpenFile(this, tr("Load other image"), tr("Pictures (*)"));
    // An empty path means that the file dialog was cancelled; the end picture stays.
    if (path.isEmpty())
        return;
    QString error;
    // A picture larger than the whole budget cannot become frames anyway.
    const QImage picture = readPicture(path, &error, qint64(kDocumentMemoryBudget / kFrameBytesPerPixel));
    if (picture.isNull()) {
        m_dialogs->showError(this, error);
        return;
    }
    const QSize size = m_start.picture.size();
    // This message only informs: loading goes on, and the picture is fitted to the start picture's
    // size below, so that both ends of the transition match.
    if (picture.size() != size)
        m_dialogs->showError(this, tr("The size of the image does not match the size of the animation!") + QLatin1Char('\n')
                                       + tr("Therefore, the size of the image will be automatically resized to")
                                       + QLatin1Char('\n') + tr("the size of the animation!"));
    m_endRasterized = false;
    setEndPicture(fitTransitionPicture(picture, size));
}

// Builds the preview from the current choices. The document's frames are inserted later, by
// accept(), from this same preview, so what was shown is what goes in.
void TransitionForm::createAnimation()
{
    if (!m_document)
        return;
    // Playback reads m_preview by index and must not run while it is being replaced.
    stop();
    const int smoothness = m_smoothness->value();
    // Checked before any frame is built, so a run that is too large costs no memory and leaves the
    // earlier preview in place.
    if (!transitionFitsMemory(*m_document, smoothness, m_start.picture.size())) {
        m_dialogs->showError(this, tr("The transition frames do not fit in the memory left for the animation."));
        return;
    }
    const TransitionSettings settings{selectedTransitionEffect(), smoothness, m_delay->value(), m_seed};
    {
        // Many large pictures take a while: the progress window shows, and
        // its Cancel leaves no preview.
        FrameProgressRun run(*m_document, m_progress, smoothness);
        m_preview = buildTransitionPreview(m_start.picture, multiMode() ? m_end : QImage(), settings, &run);
    }
    // Also sets m_shown to 0, so that Play begins with the first picture.
    showPreviewPicture(0);
    // A cancelled run leaves the preview empty, and OK is then off.
    m_ok->setEnabled(!m_preview.empty());
}

// An index outside the preview is ignored, which covers index 0 of an empty one.
void TransitionForm::showPreviewPicture(int index)
{
    if (index < 0 || index >= int(m_preview.size()))
        return;
    m_shown = index;
    m_previewView->setPixmap(thumbnail(m_preview[size_t(index)].picture, kViewSize));
}

// Goes on from the picture now shown, after that picture's own delay. A second click merely
// restarts the wait.
void TransitionForm::play()
{
    if (m_preview.empty())
        return;
    m_stop->setEnabled(true);
    m_playTimer.start(std::max(10, m_preview[size_t(m_shown)].delayMs));
}

// m_shown is kept, so Play resumes where playback stopped.
void TransitionForm::stop()
{
    m_playTimer.stop();
    m_stop->setEnabled(false);
}

// Inserts the preview into the document and closes only when that succeeded. On an error the
// dialog stays open with its preview, so OK can be tried again.
void TransitionForm::accept()
{
    if (m_preview.empty() || !m_document) {
        m_dialogs->showError(this, tr("First click Create animation!"));
        return;
    }
    stop();
    QString error;
    // Exceptions become a message here, because they must not travel through Qt's event loop.
    try {
        // runCommand() returns false when it did not run the command. The command's own error
        // comes out through the captured string, so the two kinds of failure stay distinct.
        const bool ran = m_document->runCommand([&] {
            error = insertTransitionFrames({*m_document, *m_journal, m_progress}, m_preview,
                                           multiMode() ? TransitionMode::MultiFrames : TransitionMode::OneFrame,
                                           DoRaster || m_endRasterized);
        });
        if (!ran)
            error = tr("The animation is busy; try again when the current operation has finished.");
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // An empty string is the sign of success for all three paths: the insertion, a refused command
    // and an exception.
    if (!error.isEmpty()) {
        m_dialogs->showError(this, error);
        return;
    }
    m_preview.clear();
    m_previewView->clear();
    QDialog::accept();
    // Comes last, after the preview pictures have been released.
    trimWorkingSet();
}

// QDialog also calls this for the Escape key and the close button, so each way of cancelling stops
// the timer and frees the preview. The document is not changed.
void TransitionForm::reject()
{
    stop();
    m_preview.clear();
    m_previewView->clear();
    QDialog::reject();
}

// The picker is outside the layout and has to follow the dialog's size by hand while it is open.
void TransitionForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_picker->isVisible())
        m_picker->setGeometry(rect());
}

void TransitionForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Needs all the widgets to exist, so the constructor calls it last; changeEvent() calls it again
// when the language changes.
void TransitionForm::retranslate()
{
    setWindowTitle(tr("Animation transition insertion"));
    m_startLabel->setText(tr("Animation start:"));
    m_endLabel->setText(tr("Animation end:"));
    m_smoothLabel->setText(tr("Smoothness / Delay:"));
    m_delayLabel->setText(tr("Delay:"));
    m_delay->setSuffix(tr(" 1/100 sec"));
    m_oneFrame->setText(tr("Use only one frame for the animation"));
    m_multiFrames->setText(tr("Use multiple images for the animation"));
    m_nextFrame->setText(tr("use the adjacent frame"));
    m_customFrame->setText(tr("use the other frame from the animation"));
    m_customImage->setText(tr("Load other image"));
    m_create->setText(tr("Create animation"));
    m_play->setText(tr("Play"));
    m_stop->setText(tr("Stop"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
    m_pickerOk->setText(tr("OK"));
    m_pickerClose->setText(tr("Cancel"));
}

} // namespace tessaly
