// DragDropForm: reading the dropped files into the strip and adding frames.
#include "import/ui/DragDropForm.h"

#include "import/PreviewPlan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Texts are not set here: retranslate gives each button its caption, so a change of language
// reaches them too.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Shrinks to fit a square of the given size and keeps the proportions: 1150 x 460 at size 115
// becomes 115 x 46. A smaller picture is returned as it is, never enlarged.
QImage thumbnailOf(const QImage& picture, int size)
{
    if (picture.width() <= size && picture.height() <= size)
        return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

DragDropForm::DragDropForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DragDropForm"));
    setModal(true);
    // One worker thread, and a file's read is queued only after the previous result has reached
    // fileRead, so frames enter the strip in the order of m_files.
    m_reader.setMaxThreadCount(1);

    m_FramesView = new QListWidget(this);
    m_FramesView->setObjectName(QStringLiteral("FramesView"));
    m_FramesView->setViewMode(QListView::IconMode);
    m_FramesView->setFlow(QListView::LeftToRight);
    m_FramesView->setWrapping(false);
    m_FramesView->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    m_FramesView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_FramesView->setMovement(QListView::Static);
    m_FramesView->setMinimumHeight(kThumbnailSize + 48);
    m_rbAddAllFrames = new QRadioButton(this);
    m_rbAddAllFrames->setObjectName(QStringLiteral("rbAddAllFrames"));
    m_rbAddSelFrames = new QRadioButton(this);
    m_rbAddSelFrames->setObjectName(QStringLiteral("rbAddSelFrames"));
    // A group that allows neither choice: a single frame has nothing to choose.
    auto* choices = new QButtonGroup(this);
    choices->addButton(m_rbAddAllFrames);
    choices->addButton(m_rbAddSelFrames);
    choices->setExclusive(true);
    m_chkOpenAsNewAnim = new QCheckBox(this);
    m_chkOpenAsNewAnim->setObjectName(QStringLiteral("chkOpenAsNewAnim"));
    m_btnOK = button(this, "btnOK");
    m_btnOK->setDefault(true);
    m_btnAbort = button(this, "btnAbort");
    m_btnAbort->hide();
    m_btnCancel = button(this, "btnCancel");
    m_spCloseButton = new QToolButton(this);
    m_spCloseButton->setObjectName(QStringLiteral("spCloseButton"));
    m_spCloseButton->setAutoRaise(true);
    m_spLoadPanel = new QLabel(this);
    m_spLoadPanel->setObjectName(QStringLiteral("spLoadPanel"));
    m_spLoadProgress = new QProgressBar(this);
    m_spLoadProgress->setObjectName(QStringLiteral("spLoadProgress"));
    m_spLoadProgress->setRange(0, 100);
    m_lbFailures = new QLabel(this);
    m_lbFailures->setObjectName(QStringLiteral("lbFailures"));
    m_lbFailures->setWordWrap(true);
    m_lbFailures->hide();
    m_Timer2 = new QTimer(this);
    m_Timer2->setSingleShot(true);
    m_Timer2->setInterval(100);

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_spCloseButton);
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_spLoadPanel);
    progress->addWidget(m_spLoadProgress, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_rbAddAllFrames);
    buttons->addWidget(m_rbAddSelFrames);
    buttons->addWidget(m_chkOpenAsNewAnim);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnAbort);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_FramesView, 1);
    layout->addLayout(progress);
    layout->addWidget(m_lbFailures);
    layout->addLayout(buttons);

    connect(m_Timer2, &QTimer::timeout, this, &DragDropForm::startLoading);
    connect(m_btnOK, &QPushButton::clicked, this, &DragDropForm::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &DragDropForm::btnCancelClick);
    connect(m_spCloseButton, &QToolButton::clicked, this, &DragDropForm::btnCancelClick);
    connect(m_btnAbort, &QPushButton::clicked, this, &DragDropForm::btnAbortClick);
    connect(m_FramesView, &QListWidget::itemSelectionChanged, this, &DragDropForm::stripSelectionChanged);
    retranslate();
}

// The worker's task holds a pointer to this dialog, so it must end before the members go. The flag
// asks the read to stop early; waitForDone blocks until it has returned.
DragDropForm::~DragDropForm()
{
    if (m_readCancel)
        m_readCancel->store(true);
    m_reader.waitForDone();
}

void DragDropForm::retranslate()
{
    setWindowTitle(tr("Dropped files"));
    m_rbAddAllFrames->setText(tr("Add all frames"));
    m_rbAddSelFrames->setText(tr("Add selected frames"));
    m_chkOpenAsNewAnim->setText(tr("Open as new animation"));
    m_btnOK->setText(tr("OK"));
    m_btnAbort->setText(tr("Stop"));
    m_btnCancel->setText(tr("Cancel"));
    m_spCloseButton->setText(QStringLiteral("\u00d7"));
    m_spCloseButton->setToolTip(tr("Cancel"));
    m_spLoadPanel->setText(tr("Loading of image"));
    if (!m_failures.isEmpty())
        m_lbFailures->setText(tr("These files could not be read:") + QLatin1Char('\n') + m_failures.join(QLatin1Char('\n')));
}

void DragDropForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Resets the dialog for another run. An earlier read is stopped and waited for first; a result it
// has already queued still sees its own flag set and is dropped, so old frames cannot reach the
// new import.
void DragDropForm::prepare(DropImport* import, const QStringList& files, const QList<QPair<QImage, QString>>& pictures)
{
    if (m_readCancel)
        m_readCancel->store(true);
    m_reader.waitForDone();
    m_import = import;
    m_files = files;
    m_pictures = pictures;
    m_nextFile = 0;
    m_loadingFiles = false;
    m_copying = false;
    m_openedAsNew = false;
    m_failures.clear();
    m_stripFrames.clear();
    m_selectionOrder.clear();
    m_outcome = FrameLoader::Outcome{};
    m_FramesView->clear();
    m_lbFailures->hide();
    m_rbAddAllFrames->setEnabled(true);
    m_rbAddSelFrames->setEnabled(true);
    m_rbAddAllFrames->setChecked(true);
    m_chkOpenAsNewAnim->setChecked(false);
    m_btnOK->show();
    m_btnAbort->hide();
    m_spLoadPanel->hide();
    m_spLoadProgress->hide();
    m_spLoadProgress->setValue(0);
    if (m_import)
        m_import->clearPreview();
}

// The outcome and the failures can still be read afterwards. With m_import null, a late
// startLoading or OK returns at once.
void DragDropForm::release()
{
    if (m_readCancel)
        m_readCancel->store(true);
    m_reader.waitForDone();
    // Comes after waitForDone, when the worker can post nothing more; the other way round, a last
    // result could still slip in.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    m_import = nullptr;
    m_FramesView->clear();
}

void DragDropForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    // The dialog is painted before the first file is read.
    if (m_import && m_nextFile == 0 && !m_loadingFiles && m_stripFrames.isEmpty())
        m_Timer2->start();
}

// The item appends itself to m_FramesView. Captions count from 1, so preview index 0 shows "1"; a
// placeholder has index -1, no caption, and the error as its tip.
void DragDropForm::addStripEntry(const QImage& picture, int previewIndex, const QString& tip)
{
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnailOf(picture, kThumbnailSize))),
                                     previewIndex >= 0 ? QString::number(previewIndex + 1) : QString(), m_FramesView);
    item->setToolTip(tip);
    // A file's placeholder cannot be chosen.
    if (previewIndex < 0)
        item->setFlags(Qt::ItemIsEnabled);
    // Needed for each item, placeholders too, since row numbers are looked up here. Frames 0 and
    // 1, a failed file, then frame 2 give 0, 1, -1, 2, so row 3 is preview frame 2.
    m_stripFrames.append(previewIndex);
}

// Takes over the dropped pictures at once on this thread, then starts the chain of file reads that
// ends in finishLoading.
void DragDropForm::startLoading()
{
    // A direct call may come before the timer fires; stopping it prevents a second start.
    m_Timer2->stop();
    if (!m_import || m_loadingFiles)
        return;
    for (const auto& [picture, name] : std::as_const(m_pictures)) {
        const QString error = m_import->addPicture(picture, name);
        if (error.isEmpty())
            addStripEntry(m_import->preview().picture(m_import->preview().frameCount() - 1),
                          m_import->preview().frameCount() - 1, name);
        else {
            m_failures.append(error);
            addStripEntry(placeholderPicture(kThumbnailSize), -1, error);
        }
    }
    m_pictures.clear();
    // Set before setControlsEnabled, which reads it to leave the strip usable while files load.
    m_loadingFiles = true;
    setControlsEnabled(false);
    m_spLoadPanel->show();
    m_spLoadProgress->show();
    m_readCancel = std::make_shared<std::atomic<bool>>(false);
    readNextFile();
}

// Either queues one read or ends the load. fileRead calls it again after each result, so a load
// has at most one read under way.
void DragDropForm::readNextFile()
{
    while (m_nextFile < m_files.size() && !QFileInfo(m_files[m_nextFile]).isFile())
        ++m_nextFile; // a dropped file that is gone by now
    if (m_nextFile >= m_files.size() || !m_import) {
        finishLoading();
        return;
    }
    const QString path = QFileInfo(m_files[m_nextFile]).absoluteFilePath();
    ++m_nextFile;
    OpenOptions options = m_import->readOptions();
    const std::shared_ptr<std::atomic<bool>> cancel = m_readCancel;
    // The copied shared pointer keeps the flag alive for the worker, even after m_readCancel has
    // been replaced.
    options.cancelRequested = [cancel] { return cancel->load(); };
    const bool first = m_import->nextIsFirstFile();
    m_reader.start([this, path, options, first, cancel] {
        FileFrames read = readFileFrames(path, options, first);
        // Hands the result back to the dialog's thread through its event loop. The flag is tested
        // on delivery, because Cancel can come after the read has finished but before its result
        // arrives.
        QMetaObject::invokeMethod(
            this,
            [this, read = std::move(read), cancel] {
                if (!cancel->load())
                    fileRead(read);
            },
            Qt::QueuedConnection);
    });
}

// Runs in the dialog's thread. When a read brings both frames and an error, the frames go into the
// strip first, then a placeholder with the reason.
void DragDropForm::fileRead(const FileFrames& read)
{
    if (!m_import)
        return;
    const int before = m_import->preview().frameCount();
    QString error;
    m_import->appendToPreview(read, &error);
    const QString name = QFileInfo(read.file).fileName();
    for (int i = before; i < m_import->preview().frameCount(); ++i)
        addStripEntry(m_import->preview().picture(i), i, name);
    if (!error.isEmpty()) {
        m_failures.append(error);
        addStripEntry(placeholderPicture(kThumbnailSize), -1, error);
    }
    // m_nextFile already includes this file: after the first of 4 files the bar shows 1 * 100 / 4
    // = 25. Files skipped because they are gone count too.
    m_spLoadProgress->setValue(int(m_nextFile * 100 / std::max<qsizetype>(1, m_files.size())));
    readNextFile();
}

void DragDropForm::finishLoading()
{
    m_loadingFiles = false;
    m_spLoadPanel->hide();
    m_spLoadProgress->hide();
    m_spLoadProgress->setValue(0);
    setControlsEnabled(true);
    if (!m_failures.isEmpty()) {
        retranslate();
        m_lbFailures->show();
    }
    const int frames = m_import ? m_import->preview().frameCount() : 0;
    // Must follow setControlsEnabled(true), which would switch the two choices on again.
    // btnOKClick takes the disabled state to mean that the one frame is added.
    if (frames == 1) {
        // One frame: OK adds it; there is nothing to choose.
        m_rbAddAllFrames->setEnabled(false);
        m_rbAddSelFrames->setEnabled(false);
    }
    m_btnOK->setEnabled(frames > 0);
}

void DragDropForm::setControlsEnabled(bool enabled)
{
    m_rbAddAllFrames->setEnabled(enabled);
    m_rbAddSelFrames->setEnabled(enabled);
    m_chkOpenAsNewAnim->setEnabled(enabled);
    m_btnOK->setEnabled(enabled);
    // Stays on while files load, so the strip can already be looked through; off during the copy,
    // when m_loadingFiles is false.
    m_FramesView->setEnabled(enabled || m_loadingFiles);
}

// selectedItems does not tell the order of the picks, so the previous order goes to
// selectionInPickOrder along with the frames selected now.
void DragDropForm::stripSelectionChanged()
{
    // Keeps the order in which the user picked the frames.
    QList<int> now;
    for (const QListWidgetItem* item : m_FramesView->selectedItems()) {
        const int preview = m_stripFrames.value(m_FramesView->row(item), -1);
        if (preview >= 0)
            now.append(preview);
    }
    m_selectionOrder = selectionInPickOrder(m_selectionOrder, now);
    if (!m_selectionOrder.isEmpty() && m_rbAddSelFrames->isEnabled())
        m_rbAddSelFrames->setChecked(true);
}

// Selects one item at a time, so stripSelectionChanged runs after each and the pick order follows
// the list given. An index that is not in the strip is skipped.
void DragDropForm::selectFrames(const QList<int>& previewIndexes)
{
    m_FramesView->clearSelection();
    for (int index : previewIndexes) {
        const int row = int(m_stripFrames.indexOf(index));
        if (QListWidgetItem* item = m_FramesView->item(row))
            item->setSelected(true);
    }
}

void DragDropForm::setAddAllFrames(bool all)
{
    (all ? m_rbAddAllFrames : m_rbAddSelFrames)->setChecked(true);
}

void DragDropForm::setOpenAsNew(bool openAsNew)
{
    m_chkOpenAsNewAnim->setChecked(openAsNew);
}

// Runs the copy to its end inside this call and then closes the dialog; meanwhile Stop and Cancel
// just set flags in the loader. With no frame to add, the dialog stays open.
void DragDropForm::btnOKClick()
{
    if (!m_import || m_loadingFiles || m_copying)
        return;
    // With one frame neither choice is offered and OK adds it.
    const bool chosen = m_rbAddSelFrames->isEnabled() && m_rbAddSelFrames->isChecked();
    const QList<int> indexes = chosen ? m_selectionOrder : m_import->allFrames();
    if (indexes.isEmpty())
        return;
    // Set before processEvents, because clicks are delivered there: a second OK is turned away,
    // and Cancel goes to the loader instead of closing the dialog.
    m_copying = true;
    m_btnOK->hide();
    m_btnAbort->show();
    setControlsEnabled(false);
    QCoreApplication::processEvents();
    m_openedAsNew = m_chkOpenAsNewAnim->isChecked();
    m_outcome = m_openedAsNew ? m_import->openAsNew(indexes) : m_import->addFrames(indexes);
    m_copying = false;
    m_btnAbort->hide();
    m_btnOK->show();
    setControlsEnabled(true);
    // A cancelled copy is taken back, so it does not count as opened as new.
    if (m_outcome.cancelled)
        m_openedAsNew = false;
    done(m_outcome.cancelled ? QDialog::Rejected : QDialog::Accepted);
}

// Outside a copy it closes at once, without waiting for the worker; prepare, release or the
// destructor does that.
void DragDropForm::btnCancelClick()
{
    if (m_copying) {
        // The running copy sees the flag after its current frame, takes back
        // what it added and closes the dialog itself.
        if (m_import)
            m_import->loader().CancelClicked = true;
        return;
    }
    if (m_readCancel)
        m_readCancel->store(true);
    m_loadingFiles = false;
    m_outcome = FrameLoader::Outcome{};
    m_outcome.cancelled = true;
    done(QDialog::Rejected);
}

void DragDropForm::btnAbortClick()
{
    if (m_copying && m_import)
        m_import->loader().AbortClicked = true;
}

// QDialog's own reject would close at once, even during a copy. btnCancelClick ends in done, not
// in reject, so the call does not come back here.
void DragDropForm::reject()
{
    // Escape and the window's close button are Cancel.
    btnCancelClick();
}

} // namespace tessaly
