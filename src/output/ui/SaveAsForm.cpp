// SaveAsForm: player, choices, Apply and the size texts.
#include "output/ui/SaveAsForm.h"

#include "editor/ui/ComboWidth.h"
#include "output/gif/Lzw.h"
#include "output/ui/GifPlayerView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QSpinBox>
#include <QThread>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Builds and runs the dialog around a GIF player and a set of option widgets. prepare() attaches a
// preview and loads its model into the player; options() turns the widgets into a SaveAsOptions,
// which Apply() gives to the preview before reloading the player. Each change of a choice compares
// the widgets with the preview again and shows or hides the out-of-date note. Closing goes through
// done(), which stores the choices before FormClose() resets widgets and drops the preview, so
// prepare() has to run before every showing.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Like button(), this leaves the text empty for retranslate() to fill, so a new box needs a line
// there as well. It starts unchecked, which options() reads as off.
QCheckBox* checkBox(QWidget* parent, const char* name)
{
    auto* b = new QCheckBox(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// Widgets are created first, then laid out, then connected, and get their texts last. The order
// matters because the connected slots use widgets from all over the form, such as the out-of-date
// label.
SaveAsForm::SaveAsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveAsForm"));
    setModal(true);
    setSizeGripEnabled(true);

    m_player = new GifPlayerView;
    m_playerBox = new QScrollArea(this);
    m_playerBox->setObjectName(QStringLiteral("PlayerBox"));
    // The player was made without a parent; the scroll area takes ownership of it here.
    m_playerBox->setWidget(m_player);
    m_playerBox->setAlignment(Qt::AlignCenter);
    m_playerBox->setMinimumSize(240, 160);

    m_btnPlay = button(this, "btnPlay");
    m_btnStop = button(this, "btnStop");
    m_btnRewind = button(this, "btnRewind");
    m_btnBackOneFrame = button(this, "btnBackOneFrame");
    m_btnForwardOneFrame = button(this, "btnForwardOneFrame");
    m_btnFastForward = button(this, "btnFastForward");
    auto* playerButtons = new QHBoxLayout;
    playerButtons->addStretch();
    for (QPushButton* b : {m_btnRewind, m_btnBackOneFrame, m_btnPlay, m_btnStop, m_btnForwardOneFrame, m_btnFastForward})
        playerButtons->addWidget(b);
    playerButtons->addStretch();

    m_lbColorsCount = new QLabel(this);
    m_cmbColorsCount = new QComboBox(this);
    m_cmbColorsCount->setObjectName(QStringLiteral("cmbColorsCount"));
    m_lbColorsCount->setBuddy(m_cmbColorsCount);
    // Its entries are filled again with each language; the list keeps up.
    m_cmbColorsCount->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Lossy LZW sits beside the colour count: both trade colour for bytes.
    m_lbLossy = new QLabel(this);
    m_spinLossy = new QSpinBox(this);
    m_spinLossy->setObjectName(QStringLiteral("spinLossy"));
    // The upper bound comes from the LZW code, so the spin box follows if that limit changes.
    m_spinLossy->setRange(0, gif::kMaxLossyLevel);
    m_lbLossy->setBuddy(m_spinLossy);
    m_lbDithering = new QLabel(this);
    m_cmbDithering = new QComboBox(this);
    m_cmbDithering->setObjectName(QStringLiteral("cmbDithering"));
    m_lbDithering->setBuddy(m_cmbDithering);
    // Seven methods; their names are set with the language.
    for (int i = 0; i < 7; ++i)
        m_cmbDithering->addItem(QString());
    m_btnPreview = button(this, "btnPreview");

    m_chkCropTransAreas = checkBox(this, "chkCropTransAreas");
    m_chkMergeIdenticalFrames = checkBox(this, "chkMergeIdenticalFrames");
    m_chkSortAndPackColorMaps = checkBox(this, "chkSortAndPackColorMaps");
    m_chkRemovePassiveElements = checkBox(this, "chkRemovePassiveElements");
    m_chkCreateGlobalColorMap = checkBox(this, "chkCreateGlobalColorMap");
    m_chkFitIn = checkBox(this, "chkFitIn");
    m_spnFitSize = new QSpinBox(this);
    m_spnFitSize->setObjectName(QStringLiteral("spnFitSize"));
    // The minimum of 1 means a ticked "Fit in" gives a limit above 0, which is how Apply()
    // recognises a limited run.
    m_spnFitSize->setRange(1, 999999);
    m_spnFitSize->setValue(2);
    m_spnFitSize->setEnabled(false);
    m_cmbFitUnit = new QComboBox(this);
    m_cmbFitUnit->setObjectName(QStringLiteral("cmbFitUnit"));
    // Two placeholders that retranslate() names KB and MB. options() goes by position, with row 1
    // as MB, so the order must not change.
    m_cmbFitUnit->addItems({QString(), QString()});
    m_cmbFitUnit->setCurrentIndex(1);
    m_cmbFitUnit->setEnabled(false);
    m_lbFitLevers = new QLabel(this);
    m_lbFitLevers->setObjectName(QStringLiteral("lbFitLevers"));
    m_lbFitLevers->setWordWrap(true);

    m_lbUnoptimized = new QLabel(this);
    m_lbUnoptSize = new QLabel(this);
    m_lbUnoptSize->setObjectName(QStringLiteral("lbUnoptSize"));
    m_lbOptimized = new QLabel(this);
    m_lbOptSize = new QLabel(QStringLiteral("-"), this);
    m_lbOptSize->setObjectName(QStringLiteral("lbOptSize"));

    m_lbOutOfDate = new QLabel(this);
    m_lbOutOfDate->setObjectName(QStringLiteral("lbOutOfDate"));
    m_lbOutOfDate->setWordWrap(true);
    m_lbOutOfDate->setVisible(false);

    m_btnOK = button(this, "btnOK");
    m_btnOK->setDefault(true);
    m_btnCancel = button(this, "btnCancel");

    auto* options = new QGridLayout;
    options->addWidget(m_lbColorsCount, 0, 0);
    auto* colours = new QHBoxLayout;
    colours->addWidget(m_cmbColorsCount, 1);
    colours->addWidget(m_lbLossy);
    colours->addWidget(m_spinLossy);
    options->addLayout(colours, 0, 1);
    options->addWidget(m_lbDithering, 1, 0);
    options->addWidget(m_cmbDithering, 1, 1);
    options->addWidget(m_btnPreview, 2, 1);
    options->addWidget(m_chkCropTransAreas, 0, 2);
    options->addWidget(m_chkMergeIdenticalFrames, 1, 2);
    options->addWidget(m_chkSortAndPackColorMaps, 2, 2);
    options->addWidget(m_chkRemovePassiveElements, 3, 2);
    options->addWidget(m_chkCreateGlobalColorMap, 4, 2);
    options->addWidget(m_lbUnoptimized, 3, 0);
    options->addWidget(m_lbUnoptSize, 3, 1);
    options->addWidget(m_lbOptimized, 4, 0);
    options->addWidget(m_lbOptSize, 4, 1);
    auto* fitSize = new QHBoxLayout;
    fitSize->addWidget(m_spnFitSize);
    fitSize->addWidget(m_cmbFitUnit);
    options->addWidget(m_chkFitIn, 5, 0);
    options->addLayout(fitSize, 5, 1);
    options->addWidget(m_lbFitLevers, 5, 2);
    auto* optionsPanel = new QWidget(this);
    optionsPanel->setLayout(options);

    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch();
    okCancel->addWidget(m_btnOK);
    okCancel->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(this);
    // Only the player has a stretch factor, so it takes the extra height when the dialog grows.
    layout->addWidget(m_playerBox, 1);
    layout->addLayout(playerButtons);
    layout->addWidget(optionsPanel, 0, Qt::AlignHCenter);
    layout->addWidget(m_lbOutOfDate);
    layout->addLayout(okCancel);

    connect(m_btnPlay, &QPushButton::clicked, this, [this] { setPlaying(true); });
    connect(m_btnStop, &QPushButton::clicked, this, [this] { setPlaying(false); });
    connect(m_btnRewind, &QPushButton::clicked, this, [this] {
        // Playback stops before the jump, otherwise the timer would soon move on from the chosen
        // frame.
        setPlaying(false);
        m_player->goToFrame(0);
    });
    connect(m_btnBackOneFrame, &QPushButton::clicked, this, [this] {
        setPlaying(false);
        // No range check here: updateStepButtons() disables this button at frame 0 and the forward
        // one at the last frame.
        m_player->goToFrame(m_player->currentFrame() - 1);
    });
    connect(m_btnForwardOneFrame, &QPushButton::clicked, this, [this] {
        setPlaying(false);
        m_player->goToFrame(m_player->currentFrame() + 1);
    });
    connect(m_btnFastForward, &QPushButton::clicked, this, [this] {
        setPlaying(false);
        m_player->goToFrame(m_player->frameCount() - 1);
    });
    // The signal also keeps the step buttons right when the frame changes without a click on them,
    // as during playback.
    connect(m_player, &GifPlayerView::frameChanged, this, &SaveAsForm::updateStepButtons);
    connect(m_btnPreview, &QPushButton::clicked, this, &SaveAsForm::Apply);
    // Any change of a choice may leave the preview behind.
    connect(m_cmbColorsCount, &QComboBox::currentIndexChanged, this, &SaveAsForm::updateOutOfDate);
    connect(m_cmbDithering, &QComboBox::currentIndexChanged, this, &SaveAsForm::updateOutOfDate);
    connect(m_spinLossy, &QSpinBox::valueChanged, this, &SaveAsForm::updateOutOfDate);
    for (QCheckBox* box : {m_chkCropTransAreas, m_chkMergeIdenticalFrames, m_chkSortAndPackColorMaps,
                           m_chkRemovePassiveElements, m_chkCreateGlobalColorMap, m_chkFitIn})
        connect(box, &QCheckBox::toggled, this, &SaveAsForm::updateOutOfDate);
    connect(m_chkFitIn, &QCheckBox::toggled, this, [this](bool on) {
        m_spnFitSize->setEnabled(on);
        m_cmbFitUnit->setEnabled(on);
    });
    connect(m_spnFitSize, &QSpinBox::valueChanged, this, &SaveAsForm::updateOutOfDate);
    connect(m_cmbFitUnit, &QComboBox::currentIndexChanged, this, &SaveAsForm::updateOutOfDate);
    // accept is virtual, so this connection runs the override below, which may apply pending
    // options first. Both accept and reject end in done().
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signals are already connected, so filling the lists calls updateOutOfDate(). m_preview
    // is still null then, which keeps the note hidden.
    retranslate();
}

// Runs at construction and again on each language change, so it must leave the user's choices as
// they were.
void SaveAsForm::retranslate()
{
    setWindowTitle(tr("Save as..."));
    m_btnPlay->setText(tr("Play"));
    m_btnStop->setText(tr("Stop"));
    m_btnRewind->setText(tr("|<"));
    m_btnRewind->setToolTip(tr("First frame"));
    m_btnBackOneFrame->setText(tr("<"));
    m_btnBackOneFrame->setToolTip(tr("Previous frame"));
    m_btnForwardOneFrame->setText(tr(">"));
    m_btnForwardOneFrame->setToolTip(tr("Next frame"));
    m_btnFastForward->setText(tr(">|"));
    m_btnFastForward->setToolTip(tr("Last frame"));
    m_lbColorsCount->setText(tr("Colors count"));
    m_lbDithering->setText(tr("Dithering"));
    m_lbLossy->setText(tr("Lossy"));
    m_spinLossy->setToolTip(tr("0 keeps every colour exactly; higher values give smaller files with more "
                               "colour error"));
    // clear() loses the selection, so the row is remembered and put back. On the first call the
    // list is empty and currentIndex() is -1, which max() turns into 0.
    const int entry = std::max(m_cmbColorsCount->currentIndex(), 0);
    m_cmbColorsCount->clear();
    // Row order matters, because options() passes on the row number. The plain counts stay
    // untranslated so that prepare() can find them by text.
    m_cmbColorsCount->addItems({QStringLiteral("256"), QStringLiteral("128"), QStringLiteral("64"),
                                QStringLiteral("32"), QStringLiteral("16"), QStringLiteral("8"),
                                QStringLiteral("4"), tr("Monochrome (black&white)"),
                                tr("Grayscale (256 shades)")});
    m_cmbColorsCount->setCurrentIndex(entry);
    keepEntriesWhole(m_cmbColorsCount);
    // The authors' names are written the way each language spells them.
    const QStringList ditherings = {tr("Nearest Color"), tr("Floyd-Steinberg"), tr("Stucki"),     tr("Sierra"),
                                    tr("JaJuNI"),        tr("SteveArche"),      tr("Burkes")};
    // Changing texts in place keeps the selected row, so nothing has to be restored here. The list
    // must match the seven entries the constructor added.
    for (int i = 0; i < ditherings.size(); ++i)
        m_cmbDithering->setItemText(i, ditherings[i]);
    m_btnPreview->setText(tr("Apply"));
    m_chkCropTransAreas->setText(tr("Crop transparent areas"));
    m_chkMergeIdenticalFrames->setText(tr("Merge identical frames"));
    m_chkSortAndPackColorMaps->setText(tr("Sort and pack color maps"));
    m_chkRemovePassiveElements->setText(tr("Remove passive elements"));
    m_chkCreateGlobalColorMap->setText(tr("Create global color map"));
    m_chkFitIn->setText(tr("Fit in"));
    m_chkFitIn->setToolTip(tr("Apply looks for the best-looking GIF of at most this size: lossless optimisations "
                              "first, then lossy compression, fewer colours, no dithering, dropped frames and smaller pictures"));
    m_cmbFitUnit->setItemText(0, tr("KB"));
    m_cmbFitUnit->setItemText(1, tr("MB"));
    m_lbUnoptimized->setText(tr("Unoptimized:"));
    m_lbOptimized->setText(tr("Optimized:"));
    m_lbOutOfDate->setText(tr("The preview does not show the chosen options yet. Apply shows them; OK applies them "
                              "before saving."));
    m_btnOK->setText(tr("OK"));
    m_btnCancel->setText(tr("Cancel"));
}

void SaveAsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class still gets every event, including the language change handled above.
    QDialog::changeEvent(event);
}

void SaveAsForm::prepare(SaveAsPreview* preview, int colourCount, const QString& caption)
{
    // Set before any choice changes, since those changes compare the options with this preview.
    // The form only borrows the pointer, and it must not be null because it is used directly
    // below.
    m_preview = preview;
    // A document without a colour count of its own (new, pasted, from a
    // project) is offered every colour; the previous file's count is no
    // choice the user made for this one.
    const int entry = m_cmbColorsCount->findText(QString::number(colourCount));
    // A count of 64 selects the row reading "64"; a count of 100 matches no row, findText()
    // returns -1 and the 256 entry is chosen.
    m_cmbColorsCount->setCurrentIndex(entry >= 0 ? entry : int(ColourCountEntry::C256));
    // The authors' names are written the way each language spells them.
    const QStringList ditherings = {tr("Nearest Color"), tr("Floyd-Steinberg"), tr("Stucki"),     tr("Sierra"),
                                    tr("JaJuNI"),        tr("SteveArche"),      tr("Burkes")};
    for (int i = 0; i < ditherings.size(); ++i)
        m_cmbDithering->setItemText(i, ditherings[i]);
    setWindowTitle(caption);
    // From here chosenOptions() reads the widgets again instead of the choices stored at the last
    // closing.
    m_closed = false;
    m_player->load(preview->shownModel());
    m_lbUnoptSize->setText(SaveAsPreview::SizeText(preview->unoptimizedSize()));
    m_lbOptSize->setText(QStringLiteral("-"));
    m_lbFitLevers->clear();
    setPlaying(m_player->frameCount() >= 2);
    // Apply() runs only if the built GIF differs from the choices; otherwise the optimised size
    // stays "-".
    if (!preview->shows(options()))
        Apply();
    // Needed even after Apply(), which returns before its own update when it fails.
    updateOutOfDate();

    // Room for the animation up to most of the screen; larger ones scroll.
    const QScreen* screen = this->screen();
    const QSize room = screen ? screen->availableSize() * 0.9 : QSize(1200, 900);
    const QSize wanted(std::max(560, m_player->width() + 55), m_player->height() + 337);
    // The screen limit is applied last and so wins over the minimums of 560 and 511. A 400 x 300
    // player asks for 560 x 637; one 2000 wide asks for 2055, cut to 1728 where 1920 is available.
    resize(std::min(wanted.width(), room.width()), std::min(std::max(511, wanted.height()), room.height()));
}

// Starts or stops the player and then sets the buttons from the player's real state, not from the
// argument. With fewer than two frames, a request to play stops the player and leaves both Play
// and Stop disabled.
void SaveAsForm::setPlaying(bool playing)
{
    const bool animated = m_player->frameCount() >= 2;
    if (playing && animated)
        m_player->play();
    else
        m_player->stop();
    m_btnPlay->setEnabled(animated && !m_player->isPlaying());
    m_btnStop->setEnabled(animated && m_player->isPlaying());
    updateStepButtons(m_player->currentFrame());
}

// With 5 frames, index 0 disables the two backward buttons and index 4 the two forward ones. Fewer
// than two frames disable all four.
void SaveAsForm::updateStepButtons(int index)
{
    const bool animated = m_player->frameCount() >= 2;
    m_btnRewind->setEnabled(animated && index > 0);
    m_btnBackOneFrame->setEnabled(animated && index > 0);
    m_btnForwardOneFrame->setEnabled(animated && index < m_player->frameCount() - 1);
    m_btnFastForward->setEnabled(animated && index < m_player->frameCount() - 1);
}

SaveAsOptions SaveAsForm::options() const
{
    SaveAsOptions o;
    o.colourEntry = m_cmbColorsCount->currentIndex();
    o.ditherEntry = m_cmbDithering->currentIndex();
    o.lossy = m_spinLossy->value();
    o.crop = m_chkCropTransAreas->isChecked();
    o.merge = m_chkMergeIdenticalFrames->isChecked();
    o.sortAndPackColourMaps = m_chkSortAndPackColorMaps->isChecked();
    o.removePassiveElements = m_chkRemovePassiveElements->isChecked();
    o.createGlobalColourMap = m_chkCreateGlobalColorMap->isChecked();
    // 2 MB becomes 2 * 1024 * 1024 = 2097152 bytes. The value is widened before multiplying
    // because 999999 MB is about 1.05e12, far beyond 32 bits. Unticked, fitLimit keeps its
    // default.
    if (m_chkFitIn->isChecked())
        o.fitLimit = int64_t(m_spnFitSize->value()) * (m_cmbFitUnit->currentIndex() == 1 ? 1024 * 1024 : 1024);
    return o;
}

// Hands the current choices to the preview and shows the outcome. On failure the player keeps the
// model it had and the size texts stay unchanged.
void SaveAsForm::Apply()
{
    if (!m_preview)
        return;
    // Read before stop(), so that both the success and the failure path can resume playback as it
    // was.
    const bool wasPlaying = m_player->isPlaying();
    m_player->stop();
    const SaveAsOptions chosen = options();
    bool ok = false;
    if (chosen.fitLimit > 0) {
        // A search with a limit runs on a worker thread with its own progress dialog; without one,
        // apply() runs right here and blocks the window, hence the wait cursor.
        ok = applyWithLimit(chosen);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = m_preview->apply(chosen);
        QApplication::restoreOverrideCursor();
    }
    if (ok)
        m_player->load(m_preview->shownModel());
    if (!ok) {
        QMessageBox::warning(this, windowTitle(), m_preview->error());
        setPlaying(wasPlaying);
        return;
    }
    m_lbOptSize->setText(m_preview->optimizedSizeText());
    m_lbFitLevers->setText(m_preview->fitText());
    // Comes after load(), because the new model may have a different number of frames; if only one
    // is left, playback does not resume and the player buttons are disabled.
    setPlaying(wasPlaying);
    updateOutOfDate();
}

// Looks synchronous to Apply(), but a nested event loop keeps the window painting and Cancel
// working while the worker runs. The locals below are shared with the worker by reference or
// pointer, so this method must not return before the worker has ended.
bool SaveAsForm::applyWithLimit(const SaveAsOptions& options)
{
    // Minimum and maximum are both 0, which shows a busy bar, as the length of the search is not
    // known.
    QProgressDialog progress(tr("Looking for the best GIF within %1...").arg(SaveAsPreview::SizeText(options.fitLimit)),
                             tr("Cancel"), 0, 0, this);
    progress.setObjectName(QStringLiteral("FitProgress"));
    // Blocks input to this form, so the choices cannot be changed or applied again while the
    // nested loop runs.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Written on the GUI thread and read through control by the search, hence atomic. Cancel only
    // raises the flag; the method still waits until apply() returns.
    std::atomic_bool cancel{false};
    connect(&progress, &QProgressDialog::canceled, this, [&cancel] { cancel = true; });
    FitControl control;
    control.cancel = &cancel;
    QPointer<QProgressDialog> shown(&progress);
    const QString limit = SaveAsPreview::SizeText(options.fitLimit);
    // Called from the search's side, where widgets must not be touched. The label change is
    // therefore queued to the thread that owns the progress dialog, with the values copied into
    // the inner lambda.
    control.progress = [shown, limit](int64_t bestFit, int encodes) {
        QMetaObject::invokeMethod(
            shown.data(),
            [shown, limit, bestFit, encodes] {
                // A queued call may be delivered late, so the dialog is checked again at the time
                // it runs.
                if (!shown)
                    return;
                // A bestFit of 0 means no candidate has met the limit yet, so only the number of
                // candidates is shown.
                shown->setLabelText(bestFit > 0 ? tr("Best within %1 so far: %2 (%3 candidates)")
                                                      .arg(limit, SaveAsPreview::SizeText(bestFit))
                                                      .arg(encodes)
                                                : tr("Nothing within %1 yet (%2 candidates)").arg(limit).arg(encodes));
            },
            Qt::QueuedConnection);
    };
    bool ok = false;
    QEventLoop loop;
    QThread* worker = QThread::create([&] { ok = m_preview->apply(options, control); });
    // Connected before start(), so even a worker that ends at once cannot finish unnoticed and
    // leave the loop running.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    progress.show();
    worker->start();
    loop.exec();
    // finished is emitted slightly before the thread has really ended. Waiting makes it valid to
    // delete the QThread and ensures that the worker's write to ok is seen here.
    worker->wait();
    delete worker;
    return ok;
}

// Without a preview nothing counts as out of date, which covers construction and the resets in
// FormClose().
bool SaveAsForm::previewOutOfDate() const
{
    return m_preview && !m_preview->shows(options());
}

void SaveAsForm::updateOutOfDate()
{
    m_lbOutOfDate->setVisible(previewOutOfDate());
}

SaveAsOptions SaveAsForm::chosenOptions() const
{
    return m_closed ? m_closedWith : options();
}

void SaveAsForm::accept()
{
    // Only changed options cost another Apply(); if the preview already matches, the dialog closes
    // at once.
    if (previewOutOfDate()) {
        Apply();
        // A failed Apply keeps the dialog open with its message.
        if (previewOutOfDate())
            return;
    }
    // The base class calls done(), where the choices are stored and the form is reset.
    QDialog::accept();
}

QString SaveAsForm::unoptimizedSizeText() const
{
    return m_lbUnoptSize->text();
}

// Reads the label, so it gives "-" before the first successful Apply() and "0" once FormClose()
// has run.
QString SaveAsForm::optimizedSizeText() const
{
    return m_lbOptSize->text();
}

// Returns the form to its resting state. The preview pointer goes first, because resetting the
// boxes below triggers updateOutOfDate(), which would otherwise compare the reset choices with a
// preview that is no longer in use.
void SaveAsForm::FormClose()
{
    // The preview belongs to the Save As command that showed the dialog.
    m_preview = nullptr;
    m_player->stop();
    m_player->clear();
    m_cmbDithering->setCurrentIndex(0);
    // The colour count is not reset here because prepare() selects it anew for each document.
    for (QCheckBox* box : {m_chkCropTransAreas, m_chkMergeIdenticalFrames, m_chkSortAndPackColorMaps,
                           m_chkRemovePassiveElements, m_chkCreateGlobalColorMap})
        box->setChecked(false);
    m_lbOptSize->setText(QStringLiteral("0"));
    // Unticking also disables the size and unit fields through the toggled connection; their
    // values remain for the next showing.
    m_chkFitIn->setChecked(false);
    m_lbFitLevers->clear();
}

// Both OK and Cancel pass through here. The choices have to be read before FormClose() unticks the
// boxes, and the base call comes last so that code reacting to its signals already gets the stored
// choices from chosenOptions().
void SaveAsForm::done(int result)
{
    m_closedWith = options();
    m_closed = true;
    FormClose();
    QDialog::done(result);
}

} // namespace tessaly
