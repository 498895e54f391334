// OpenDialogForm: choosing files, the frames page and running the loads.
#include "import/ui/OpenDialogForm.h"

#include "import/FileNameBox.h"
#include "import/FileTypeFilter.h"
#include "import/PreviewPlan.h"
#include "import/PreviewReader.h"
#include "import/ui/FileBrowser.h"
#include "import/ui/PreviewStrip.h"
#include "undo/UndoJournal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The caption is left empty because retranslate() sets every button's text. The parent owns the
// button, and the object name makes it findable through findChild and style sheets.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// Builds both pages, connects them and leaves the form idle on the files page in the home folder.
// The connections come before the first retranslate(), setLoading(false) and showFilesPage(),
// which need every widget to exist already.
OpenDialogForm::OpenDialogForm(AnimationDocument& document, UndoJournal& journal, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_loader(document, journal)
{
    setObjectName(QStringLiteral("OpenDialogForm"));
    // Whenever the loader calls this, waiting clicks and key presses are handled in the middle of
    // a load. That is how Stop and Cancel get through, and why the handlers that start work test
    // m_loading first.
    m_loader.serveEvents = [] { QCoreApplication::processEvents(); };
    // Turns a count into whole percent, so 1 of 3 reports 33. A total of 0 is skipped, which also
    // avoids dividing by it.
    m_loader.progress = [this](int done, int total) {
        if (setProgress && total > 0)
            setProgress(done * 100 / total);
    };
    // One reader serves both the browser and the preview strip, so it has to be created before
    // either of them.
    m_reader = new PreviewReader(this);

    m_pages = new QStackedWidget(this);

    // Page 1: files.
    auto* filesPage = new QWidget;
    m_browser = new FileBrowser(*m_reader, filesPage);
    m_edFolder = m_browser->pathBar();
    m_preview1 = new PreviewStrip(*m_reader, filesPage);
    m_lbFileName = new QLabel(filesPage);
    m_cmbFileName = new QComboBox(filesPage);
    m_cmbFileName->setObjectName(QStringLiteral("cmbFileName"));
    m_cmbFileName->setEditable(true);
    // Text typed by the user stays in the edit field and is not added to the drop-down list when
    // Enter is pressed.
    m_cmbFileName->setInsertPolicy(QComboBox::NoInsert);
    // The buddy makes the shortcut letter marked with & in the label move the focus to the box.
    m_lbFileName->setBuddy(m_cmbFileName);
    m_lbFileType = new QLabel(filesPage);
    m_cmbFileType = new QComboBox(filesPage);
    m_cmbFileType->setObjectName(QStringLiteral("cmbFileType"));
    m_lbFileType->setBuddy(m_cmbFileType);
    m_chkPreview = new QCheckBox(filesPage);
    m_chkPreview->setObjectName(QStringLiteral("chkPreview"));
    m_chkPreview->setChecked(true);
    m_chkPreviewAll = new QCheckBox(filesPage);
    m_chkPreviewAll->setObjectName(QStringLiteral("chkPreviewAll"));
    m_btnOpenFile = button(filesPage, "btnOpenFile");
    m_btnOpenFile->setDefault(true);
    m_btnAbort_1 = button(filesPage, "btnAbort_1");
    m_btnCancel_1 = button(filesPage, "btnCancel_1");

    auto* bottom1 = new QGridLayout;
    bottom1->addWidget(m_lbFileName, 0, 0);
    bottom1->addWidget(m_cmbFileName, 0, 1);
    bottom1->addWidget(m_chkPreview, 0, 2);
    bottom1->addWidget(m_lbFileType, 1, 0);
    bottom1->addWidget(m_cmbFileType, 1, 1);
    bottom1->addWidget(m_chkPreviewAll, 1, 2);
    bottom1->setColumnStretch(1, 1);
    // Open and Stop share this grid cell. setLoading() shows one and hides the other, so the
    // layout does not shift when a load starts.
    bottom1->addWidget(m_btnOpenFile, 0, 3);
    bottom1->addWidget(m_btnAbort_1, 0, 3);
    bottom1->addWidget(m_btnCancel_1, 1, 3);
    auto* filesLayout = new QVBoxLayout(filesPage);
    filesLayout->addWidget(m_browser, 1);
    filesLayout->addWidget(m_preview1);
    filesLayout->addLayout(bottom1);

    // Page 2: frames.
    auto* framesPage = new QWidget;
    m_FramesView = new QListWidget(framesPage);
    m_FramesView->setObjectName(QStringLiteral("FramesView"));
    m_FramesView->setViewMode(QListView::IconMode);
    m_FramesView->setIconSize(QSize(96, 96));
    m_FramesView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Static items cannot be dragged around, so the thumbnails stay in row order, which is also
    // the frame order in m_preview.
    m_FramesView->setMovement(QListView::Static);
    m_FramesView->setResizeMode(QListView::Adjust);
    m_rbAddAllFrames = new QRadioButton(framesPage);
    m_rbAddAllFrames->setObjectName(QStringLiteral("rbAddAllFrames"));
    m_rbAddSelFrames = new QRadioButton(framesPage);
    m_rbAddSelFrames->setObjectName(QStringLiteral("rbAddSelFrames"));
    m_btnBack = button(framesPage, "btnBack");
    m_btnOK = button(framesPage, "btnOK");
    m_btnAbort_2 = button(framesPage, "btnAbort_2");
    m_btnCancel_2 = button(framesPage, "btnCancel_2");
    auto* bottom2 = new QHBoxLayout;
    bottom2->addWidget(m_rbAddAllFrames);
    bottom2->addWidget(m_rbAddSelFrames);
    bottom2->addStretch();
    bottom2->addWidget(m_btnBack);
    bottom2->addWidget(m_btnOK);
    bottom2->addWidget(m_btnAbort_2);
    bottom2->addWidget(m_btnCancel_2);
    auto* framesLayout = new QVBoxLayout(framesPage);
    framesLayout->addWidget(m_FramesView, 1);
    framesLayout->addLayout(bottom2);

    m_pages->addWidget(filesPage);
    m_pages->addWidget(framesPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_browser, &FileBrowser::selectionChanged, this, &OpenDialogForm::ShellListClick);
    // The activated path itself is not used: the double-click goes through the Open button's
    // handler, so a path or name typed by the user still takes precedence over the selection.
    connect(m_browser, &FileBrowser::fileActivated, this, [this] {
        if (!selectedFiles().isEmpty())
            btnOpenFileClick();
    });
    connect(m_cmbFileType, &QComboBox::currentIndexChanged, this, &OpenDialogForm::applyFileType);
    // clicked is sent for user clicks and not for setChecked(). Code that changes a box must
    // therefore call the handler itself, as setPreview() and setPreviewAll() do.
    connect(m_chkPreview, &QCheckBox::clicked, this, &OpenDialogForm::chkPreviewClick);
    connect(m_chkPreviewAll, &QCheckBox::clicked, this, &OpenDialogForm::chkPreviewAllClick);
    connect(m_btnOpenFile, &QPushButton::clicked, this, &OpenDialogForm::btnOpenFileClick);
    connect(m_btnOK, &QPushButton::clicked, this, &OpenDialogForm::btnOKClick);
    connect(m_btnAbort_1, &QPushButton::clicked, this, &OpenDialogForm::stopLoad);
    connect(m_btnAbort_2, &QPushButton::clicked, this, &OpenDialogForm::stopLoad);
    connect(m_btnCancel_1, &QPushButton::clicked, this, &OpenDialogForm::cancel);
    connect(m_btnCancel_2, &QPushButton::clicked, this, &OpenDialogForm::cancel);
    // Back throws away the frames read so far; opening the files again reads them anew.
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        m_preview.clearDocument();
        showFilesPage();
    });
    connect(m_FramesView, &QListWidget::itemSelectionChanged, this, &OpenDialogForm::previewSelectionChanged);
    // Picking a frame switches the choice to "selected frames". An emptied selection changes
    // nothing, so clearing the list while a page is being set up does not disturb the radio
    // buttons.
    connect(m_FramesView, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_FramesView->selectedItems().isEmpty())
            m_rbAddSelFrames->setChecked(true);
    });

    retranslate();
    setLoading(false);
    showFilesPage();
    setFolder(QDir::homePath());
}

OpenDialogForm::~OpenDialogForm() = default;

void OpenDialogForm::retranslate()
{
    m_browser->retranslate();
    m_preview1->retranslate();
    m_lbFileName->setText(tr("File &name:"));
    m_lbFileType->setText(tr("Files of &type:"));
    m_chkPreview->setText(tr("Preview"));
    m_chkPreviewAll->setText(tr("Display all the files sequentially in the preview window"));
    m_btnOpenFile->setText(tr("&Open"));
    m_btnAbort_1->setText(tr("&Stop"));
    m_btnAbort_2->setText(tr("&Stop"));
    m_btnCancel_1->setText(tr("Cancel"));
    m_btnCancel_2->setText(tr("Cancel"));
    m_rbAddAllFrames->setText(tr("Add &all frames"));
    m_rbAddSelFrames->setText(tr("Add &selected frames"));
    m_btnBack->setText(tr("&Back"));
    m_btnOK->setText(tr("OK"));
    fillFileTypes();
}

// Qt sends LanguageChange when a translator is installed or removed, so the texts follow the
// interface language while the form exists.
void OpenDialogForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Refills the type box and m_filePatterns together, because applyFileType() uses the box's index
// to look up the patterns. Runs for a new kind as well as for a language change.
void OpenDialogForm::fillFileTypes()
{
    // Clearing and refilling would otherwise fire currentIndexChanged while the box and the
    // pattern list are out of step. The filter is applied once, explicitly, at the end.
    const QSignalBlocker quiet(m_cmbFileType);
    const int chosen = m_cmbFileType->currentIndex();
    // Must be read before the lists are cleared: it compares the length of the old list with the
    // one belonging to the current m_kind. Going from opening to adding compares 1 with 10, so the
    // old index is dropped and the first type is chosen.
    const bool sameKind = m_filePatterns.size() == (m_kind == OpenAnimationKind ? 1 : 10);
    m_cmbFileType->clear();
    m_filePatterns.clear();
    const FrameLoader::Kind kind =
        m_kind == OpenAnimationKind ? FrameLoader::Kind::OpenAnimation : FrameLoader::Kind::AddImage;
    for (const FileTypeEntry& entry : fileTypeEntries(kind)) {
        m_cmbFileType->addItem(entry.text);
        m_filePatterns.append(entry.patterns);
    }
    // A language change keeps the chosen type.
    m_cmbFileType->setCurrentIndex(sameKind && chosen >= 0 ? chosen : 0);
    applyFileType();
}

QStringList OpenDialogForm::fileTypes() const
{
    QStringList types;
    for (int i = 0; i < m_cmbFileType->count(); ++i)
        types.append(m_cmbFileType->itemText(i));
    return types;
}

void OpenDialogForm::applyFileType()
{
    // With no current entry the index is -1, and value() then gives an empty pattern list instead
    // of reading out of range.
    m_browser->setPatterns(m_filePatterns.value(m_cmbFileType->currentIndex()));
}

// Resets the form for a new showing. The kind is stored first because fillFileTypes() depends on
// it.
void OpenDialogForm::prepare(Kind kind, const QString& startFolder)
{
    m_kind = kind;
    fillFileTypes();
    m_loader.CancelClicked = false;
    m_loader.AbortClicked = false;
    m_loader.ImageCountBeforeAddingNew = m_document.frameCount();
    // An open document keeps its loop count; without one the count starts from 0.
    m_document.flags().LoopCountFromFile = m_document.flags().DocumentOpen ? m_document.flags().LoopCountFromFile : 0;
    m_preview.clearDocument();
    m_preview1->clear();
    setFileNameText(QString());
    OpenedFileNames.clear();
    showFilesPage();
    // The history lives from one showing to the end of it.
    m_browser->history().clear();
    // setFolder() records its own visit. Without a start folder, or when it is not a folder, the
    // folder already shown is recorded instead, so the cleared history still gets a first entry.
    if (startFolder.isEmpty() || !setFolder(startFolder))
        m_browser->history().visit(folder());
    m_browser->fileView()->setFocus();
}

QString OpenDialogForm::folder() const
{
    return m_browser->folder();
}

bool OpenDialogForm::setFolder(const QString& path)
{
    return m_browser->setFolder(path);
}

QStringList OpenDialogForm::selectedFiles() const
{
    return m_browser->selectedFiles();
}

void OpenDialogForm::setSelectedFiles(const QStringList& paths)
{
    m_browser->setSelectedFiles(paths);
}

QString OpenDialogForm::fileNameText() const
{
    return m_cmbFileName->currentText();
}

// Remembers the text the program itself put in the box. btnOpenFileClick() compares against it: if
// the box still says a.png as set here, the selection is opened, but if the user changed it to
// b.png, the typed name is used.
void OpenDialogForm::setFileNameText(const QString& text)
{
    m_autoFileName = text;
    m_cmbFileName->setEditText(text);
}

bool OpenDialogForm::previewOn() const
{
    return m_chkPreview->isChecked();
}

bool OpenDialogForm::previewAllOn() const
{
    return m_chkPreviewAll->isChecked();
}

void OpenDialogForm::setPreview(bool on)
{
    m_chkPreview->setChecked(on);
    chkPreviewClick();
}

// Showing all files needs the preview to be on, so the request is ignored while the preview box is
// unchecked.
void OpenDialogForm::setPreviewAll(bool on)
{
    m_chkPreviewAll->setChecked(on && m_chkPreview->isChecked());
    chkPreviewAllClick();
}

// Gathers the selection, both check boxes and the files already in the strip, lets decidePreview()
// choose the smallest change, and carries it out. The file-name box is updated whatever the step.
void OpenDialogForm::ShellListClick()
{
    // Returning here also protects a pending Cancel: the last line of this method would otherwise
    // clear the flag before the running load has seen it.
    if (m_loading)
        return;
    PreviewRequest request;
    request.selected = selectedFiles();
    request.preview = m_chkPreview->isChecked();
    request.previewAll = m_chkPreviewAll->isChecked();
    request.previewFiles = m_preview1->entryFiles();
    const PreviewDecision decision = decidePreview(request);
    switch (decision.step) {
    case PreviewStep::Clear:
    case PreviewStep::NamesOnly:
        m_preview1->clear();
        break;
    case PreviewStep::Trim:
        m_preview1->trim(decision.keep);
        break;
    case PreviewStep::Keep:
        break;
    case PreviewStep::Rebuild:
        m_preview1->rebuild(decision.files);
        break;
    }
    setFileNameText(decision.fileNameBox);
    m_loader.CancelClicked = false;
}

void OpenDialogForm::chkPreviewClick()
{
    const bool on = m_chkPreview->isChecked();
    m_chkPreviewAll->setEnabled(on);
    m_preview1->setEnabled(on);
    if (!on) {
        // setChecked() does not send clicked, so chkPreviewAllClick() does not run; the
        // ShellListClick() below brings the strip and the name box up to date for both boxes.
        m_chkPreviewAll->setChecked(false);
        m_preview1->clear();
    }
    ShellListClick();
}

void OpenDialogForm::chkPreviewAllClick()
{
    // The box only matters for several files, so with one file or none the strip stays as it is.
    if (selectedFiles().size() <= 1)
        return;
    if (m_chkPreviewAll->isChecked())
        ShellListClick();
    else
        m_preview1->clear();
}

bool OpenDialogForm::onFramesPage() const
{
    return m_pages->currentIndex() == 1;
}

// Switches the controls of both pages at once, since a load can start from either. The Cancel
// buttons are left alone so that a running load can still be cancelled.
void OpenDialogForm::setLoading(bool loading)
{
    m_loading = loading;
    m_btnOpenFile->setVisible(!loading);
    m_btnAbort_1->setVisible(loading);
    m_btnOK->setVisible(!loading);
    m_btnAbort_2->setVisible(loading);
    m_btnBack->setEnabled(!loading);
    m_browser->setBrowsingEnabled(!loading);
    m_cmbFileName->setEnabled(!loading);
    m_chkPreview->setEnabled(!loading);
    // Enabled only when idle and with the preview on, the same rule chkPreviewClick() applies.
    m_chkPreviewAll->setEnabled(!loading && m_chkPreview->isChecked());
    m_FramesView->setEnabled(!loading);
    m_cmbFileType->setEnabled(!loading);
}

QList<int> OpenDialogForm::savedStripSelection() const
{
    return m_document.selectedIndexes();
}

// Gives the absolute path typed in the folder field, or an empty string when there is nothing to
// act on. With /pics shown, "a.png" becomes /pics/a.png, while "/pics/" cleans to the folder
// itself and gives an empty string, so an unchanged field does not block the other ways of
// opening.
QString OpenDialogForm::typedPath() const
{
    const QString typed = m_edFolder->text().trimmed();
    if (typed.isEmpty())
        return {};
    // A name typed without a folder is taken in the folder shown.
    const QString absolute = QDir::cleanPath(QDir(folder()).absoluteFilePath(QDir::fromNativeSeparators(typed)));
    return absolute == QDir::cleanPath(folder()) ? QString() : absolute;
}

// Returns true when the typed path has been dealt with, and that includes reporting an error.
// btnOpenFileClick() then stops instead of falling back to the name box or the selection.
bool OpenDialogForm::openTypedPath()
{
    if (m_loading)
        return false;
    const QString typed = typedPath();
    const QFileInfo info(typed);
    if (typed.isEmpty())
        return false;
    if (!info.exists()) {
        // A typing mistake is said, not passed over for the highlighted files.
        report(tr("The folder or file %1 does not exist.").arg(QDir::toNativeSeparators(typed)));
        return true;
    }
    if (info.isDir())
        setFolder(typed);
    else
        loadFiles({info.absoluteFilePath()});
    return true;
}

void OpenDialogForm::btnOpenFileClick()
{
    if (m_loading)
        return;
    // A path typed into the folder field wins over the highlighted files,
    // and names typed into the file-name box win over the selection.
    if (openTypedPath())
        return;
    const QString typed = fileNameText().trimmed();
    // Only text that differs from what setFileNameText() last stored counts as typed; surrounding
    // spaces make no difference.
    if (!typed.isEmpty() && typed != m_autoFileName.trimmed()) {
        const QStringList paths = fileNameBoxPaths(folder(), typed);
        if (paths.size() == 1 && QFileInfo(paths.first()).isDir()) {
            setFolder(paths.first());
            // The name has served its purpose. Left in the box, it would be looked up again inside
            // the new folder at the next Open.
            setFileNameText(QString());
            return;
        }
        QStringList files;
        QStringList missing;
        for (const QString& path : paths)
            (QFileInfo(path).isFile() ? files : missing).append(path);
        // Nothing opens while a typed name is wrong: the user corrects it.
        if (!missing.isEmpty()) {
            QStringList names;
            for (const QString& path : std::as_const(missing))
                names.append(QDir::toNativeSeparators(path));
            const QString list = names.join(QStringLiteral(", "));
            report(names.size() == 1 ? tr("The file %1 does not exist.").arg(list)
                                     : tr("These files do not exist: %1.").arg(list));
            return;
        }
        // If the text produced no paths at all, this list is empty and loadFiles() returns without
        // starting anything.
        loadFiles(files);
        return;
    }
    loadFiles(selectedFiles());
}

// Without a showError handler the message is dropped and the caller carries on as usual.
void OpenDialogForm::report(const QString& text)
{
    if (m_browser->showError)
        m_browser->showError(text);
}

// Opening loads straight into the document. Adding first reads into m_preview: several frames lead
// to the frames page, where btnOKClick() completes the job, while a single frame is added at once.
// Apart from the empty list and the frames page, every route finishes in end().
void OpenDialogForm::loadFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    OpenedFileNames = files;
    // The selection and current frame are saved before the load touches the document, because
    // end() restores them after a Cancel.
    SelItemsInFramesDisplay = savedStripSelection();
    m_currentBefore = m_document.currentIndex();
    // Must be set before the callbacks and the loader run, since they may process events and a
    // second Open has to be refused.
    setLoading(true);
    FrameLoader::Outcome outcome;
    if (m_kind == OpenAnimationKind) {
        if (showDocument)
            showDocument();
        if (showProgress)
            showProgress(true);
        outcome = m_loader.load(FrameLoader::Kind::OpenAnimation, files);
        if (showProgress)
            showProgress(false);
    } else {
        outcome = m_loader.loadPreview(files, m_preview);
        if (outcome.error.isEmpty() && !outcome.cancelled && m_preview.frameCount() > 1) {
            // Enables the frame list again before showFramesPage() gives it the focus, which a
            // disabled widget would not take.
            setLoading(false);
            showFramesPage();
            return;
        }
        // Choosing among frames makes no sense with just one, so index 0 is added directly. An
        // error, a Cancel or an empty preview skips this and passes its outcome on to end().
        if (outcome.error.isEmpty() && !outcome.cancelled && m_preview.frameCount() == 1)
            outcome = m_loader.addPreviewFrames(m_preview, {0});
    }
    end(outcome);
}

void OpenDialogForm::showFramesPage()
{
    m_FramesView->clear();
    m_previewSelection.clear();
    // Row i must stay frame i of m_preview, since selected rows are later used as frame indexes.
    // Only the label counts from 1. Pictures are fitted into the icon size with their proportions
    // kept, so 200 by 100 becomes 96 by 48.
    for (int i = 0; i < m_preview.frameCount(); ++i) {
        const QImage& picture = m_preview.picture(i);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture.scaled(
                                             m_FramesView->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation))),
                                         QString::number(i + 1), m_FramesView);
        item->setToolTip(QFileInfo(m_preview.params(i).FileName).fileName());
    }
    m_rbAddAllFrames->setChecked(true);
    m_btnOK->setVisible(true);
    m_btnAbort_2->setVisible(false);
    m_btnBack->setEnabled(true);
    m_pages->setCurrentIndex(1);
    m_FramesView->setFocus();
}

// Empties the thumbnails and the pick order but leaves m_preview alone; Back, cancel(), prepare()
// and end() clear that themselves.
void OpenDialogForm::showFilesPage()
{
    m_FramesView->clear();
    m_previewSelection.clear();
    m_pages->setCurrentIndex(0);
}

void OpenDialogForm::previewSelectionChanged()
{
    // Keeps the order in which the user picked the frames.
    QList<int> now;
    // selectedItems() does not promise the order of picking, so the previous list is handed over
    // together with the rows selected now. The result is the order in which btnOKClick() adds the
    // frames.
    for (const QListWidgetItem* item : m_FramesView->selectedItems())
        now.append(m_FramesView->row(item));
    m_previewSelection = selectionInPickOrder(m_previewSelection, now);
}

// Frames are selected one by one so that each change reaches previewSelectionChanged() and the
// order of the indexes given is recorded. Indexes outside the list have no item and are skipped.
void OpenDialogForm::selectPreviewFrames(const QList<int>& indexes)
{
    m_FramesView->clearSelection();
    for (int index : indexes)
        if (QListWidgetItem* item = m_FramesView->item(index))
            item->setSelected(true);
}

void OpenDialogForm::setAddAllFrames(bool all)
{
    (all ? m_rbAddAllFrames : m_rbAddSelFrames)->setChecked(true);
}

bool OpenDialogForm::addAllFrames() const
{
    return m_rbAddAllFrames->isChecked();
}

// Adds the chosen frames from m_preview to the document: all of them in frame order, or the
// selected ones in the order they were picked.
void OpenDialogForm::btnOKClick()
{
    if (m_loading || !onFramesPage())
        return;
    QList<int> indexes;
    if (m_rbAddAllFrames->isChecked()) {
        for (int i = 0; i < m_preview.frameCount(); ++i)
            indexes.append(i);
    } else {
        indexes = m_previewSelection;
    }
    // With "selected frames" chosen and nothing picked, the page simply stays open.
    if (indexes.isEmpty())
        return;
    SelItemsInFramesDisplay = savedStripSelection();
    m_currentBefore = m_document.currentIndex();
    setLoading(true);
    // Lets the window redraw with Stop in place of OK before the work begins. m_loading is already
    // set, so another OK handled here is refused.
    QCoreApplication::processEvents();
    if (showProgress)
        showProgress(true);
    const FrameLoader::Outcome outcome = m_loader.addPreviewFrames(m_preview, indexes);
    if (showProgress)
        showProgress(false);
    end(outcome);
}

// Only raises a flag for the loader; the load still ends through end(), which brings the buttons
// back.
void OpenDialogForm::stopLoad()
{
    if (m_loading)
        m_loader.AbortClicked = true;
}

void OpenDialogForm::cancel()
{
    if (m_loading) {
        // The running loop sees the flag after its current frame and removes
        // what it added; it then ends the load itself.
        m_loader.CancelClicked = true;
        return;
    }
    // With no load running, Cancel discards what was read and closes the showing here, reporting
    // it as cancelled with no error.
    m_preview.clearDocument();
    m_preview1->clear();
    showFilesPage();
    emit finished(true, {});
}

// Common end of a load: makes the form idle, restores the strip selection after a Cancel, drops
// the preview and reports the result.
void OpenDialogForm::end(const FrameLoader::Outcome& outcome)
{
    setLoading(false);
    if (outcome.cancelled && !m_document.isEmpty() && !SelItemsInFramesDisplay.isEmpty()) {
        QList<int> restored;
        // Saved indexes past the end of the document are dropped. With 1, 3 and 5 saved, 5 current
        // and 4 frames left, 1 and 3 are selected again and 1, the first of them, becomes current.
        for (int index : std::as_const(SelItemsInFramesDisplay))
            if (index < m_document.frameCount())
                restored.append(index);
        const int current = m_currentBefore >= 0 && m_currentBefore < m_document.frameCount() ? m_currentBefore
                                                                                              : restored.value(0, 0);
        if (!restored.isEmpty())
            m_document.setSelection(restored, current);
    }
    SelItemsInFramesDisplay.clear();
    m_preview.clearDocument();
    showFilesPage();
    // Sent last, so a receiver that prepares the form again finds it idle and its own setup is not
    // wiped by the clearing above.
    emit finished(outcome.cancelled, outcome.error);
}

void OpenDialogForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape while the preview reads stops it, empties it and turns the
        // preview off; otherwise it is Cancel.
        if (!onFramesPage() && m_preview1->isLoading()) {
            m_preview1->cancel();
            // Besides unchecking the box, this runs chkPreviewClick(), which empties the strip and
            // disables the option to show all files.
            setPreview(false);
            return;
        }
        cancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The folder field passes Enter on: a typed file opens, a typed
        // folder is shown, and the highlighted files stay for Open.
        if (onFramesPage())
            btnOKClick();
        else if (m_edFolder->hasFocus())
            openTypedPath();
        else
            btnOpenFileClick();
        return;
    default:
        // Keys not handled here go to the base class, which by default ignores them so that they
        // reach the parent widget.
        QWidget::keyPressEvent(event);
    }
}

} // namespace tessaly
