// OpenDialogForm: choosing files, the frames page and running the loads.
#include "import/ui/OpenDialogForm.h"

#include "undo/UndoJournal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// "Bitmaps (*.bmp)" → {"*.bmp"}.
QStringList patternsOf(const QString& fileType)
{
    const int open = fileType.lastIndexOf(QLatin1Char('('));
    const int close = fileType.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return {};
    return fileType.mid(open + 1, close - open - 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

OpenDialogForm::OpenDialogForm(AnimationDocument& document, UndoJournal& journal, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_loader(document, journal)
{
    setObjectName(QStringLiteral("OpenDialogForm"));
    m_loader.serveEvents = [] { QCoreApplication::processEvents(); };
    m_loader.progress = [this](int done, int total) {
        if (setProgress && total > 0)
            setProgress(done * 100 / total);
    };

    m_pages = new QStackedWidget(this);

    // Page 1: files.
    auto* filesPage = new QWidget;
    m_lbFolder = new QLabel(filesPage);
    m_edFolder = new QLineEdit(filesPage);
    m_edFolder->setObjectName(QStringLiteral("edFolder"));
    m_lbFolder->setBuddy(m_edFolder);
    m_btnUp = button(filesPage, "btnUp");
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDot);
    m_files->setNameFilterDisables(false);
    m_ShellList = new QListView(filesPage);
    m_ShellList->setObjectName(QStringLiteral("ShellList"));
    m_ShellList->setModel(m_files);
    m_ShellList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ShellList->setViewMode(QListView::ListMode);
    m_ShellList->setFlow(QListView::TopToBottom);
    m_ShellList->setWrapping(true);
    m_ShellList->setResizeMode(QListView::Adjust);
    m_lbFileType = new QLabel(filesPage);
    m_cmbFileType = new QComboBox(filesPage);
    m_cmbFileType->setObjectName(QStringLiteral("cmbFileType"));
    m_lbFileType->setBuddy(m_cmbFileType);
    m_btnOpenFile = button(filesPage, "btnOpenFile");
    m_btnOpenFile->setDefault(true);
    m_btnAbort_1 = button(filesPage, "btnAbort_1");
    m_btnCancel_1 = button(filesPage, "btnCancel_1");

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_lbFolder);
    folderRow->addWidget(m_edFolder, 1);
    folderRow->addWidget(m_btnUp);
    auto* bottom1 = new QGridLayout;
    bottom1->addWidget(m_lbFileType, 0, 0);
    bottom1->addWidget(m_cmbFileType, 0, 1);
    bottom1->setColumnStretch(1, 1);
    bottom1->addWidget(m_btnOpenFile, 0, 2);
    bottom1->addWidget(m_btnAbort_1, 0, 2);
    bottom1->addWidget(m_btnCancel_1, 0, 3);
    auto* filesLayout = new QVBoxLayout(filesPage);
    filesLayout->addLayout(folderRow);
    filesLayout->addWidget(m_ShellList, 1);
    filesLayout->addLayout(bottom1);

    // Page 2: frames.
    auto* framesPage = new QWidget;
    m_FramesView = new QListWidget(framesPage);
    m_FramesView->setObjectName(QStringLiteral("FramesView"));
    m_FramesView->setViewMode(QListView::IconMode);
    m_FramesView->setIconSize(QSize(96, 96));
    m_FramesView->setSelectionMode(QAbstractItemView::ExtendedSelection);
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

    connect(m_btnUp, &QPushButton::clicked, this, [this] {
        QDir up(folder());
        if (up.cdUp())
            setFolder(up.absolutePath());
    });
    connect(m_ShellList, &QListView::activated, this, &OpenDialogForm::activated);
    connect(m_cmbFileType, &QComboBox::currentIndexChanged, this, &OpenDialogForm::applyFileType);
    connect(m_btnOpenFile, &QPushButton::clicked, this, &OpenDialogForm::btnOpenFileClick);
    connect(m_btnOK, &QPushButton::clicked, this, &OpenDialogForm::btnOKClick);
    connect(m_btnAbort_1, &QPushButton::clicked, this, &OpenDialogForm::stopLoad);
    connect(m_btnAbort_2, &QPushButton::clicked, this, &OpenDialogForm::stopLoad);
    connect(m_btnCancel_1, &QPushButton::clicked, this, &OpenDialogForm::cancel);
    connect(m_btnCancel_2, &QPushButton::clicked, this, &OpenDialogForm::cancel);
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        m_preview.clearDocument();
        showFilesPage();
    });
    connect(m_FramesView, &QListWidget::itemSelectionChanged, this, &OpenDialogForm::previewSelectionChanged);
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
    m_lbFolder->setText(tr("&Folder:"));
    m_btnUp->setText(tr("Up"));
    m_lbFileType->setText(tr("Files of &type:"));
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

void OpenDialogForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void OpenDialogForm::fillFileTypes()
{
    const QSignalBlocker quiet(m_cmbFileType);
    m_cmbFileType->clear();
    if (m_kind == OpenAnimationKind) {
        m_cmbFileType->addItem(tr("CompuServe Image (*.gif)"));
    } else {
        m_cmbFileType->addItems({
            tr("All supported (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.cur;*.psd;*.pcx)"),
            tr("Compuserve GIF Image (*.gif)"),
            tr("Portable network graphics (*.png)"),
            tr("JPEG Image File (*.jpg)"),
            tr("JPEG Image File (*.jpeg)"),
            tr("Bitmaps (*.bmp)"),
            tr("Icons (*.ico)"),
            tr("Cursors (*.cur)"),
            tr("Photoshop (*.psd)"),
            tr("PCX (*.pcx)"),
        });
    }
    m_cmbFileType->setCurrentIndex(0);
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
    QStringList patterns = patternsOf(m_cmbFileType->currentText());
    // Names on disk may be upper case ("A.GIF").
    const QStringList lower = patterns;
    for (const QString& p : lower)
        patterns.append(p.toUpper());
    m_files->setNameFilters(patterns);
}

void OpenDialogForm::prepare(Kind kind, const QString& startFolder)
{
    m_kind = kind;
    fillFileTypes();
    m_loader.CancelClicked = false;
    m_loader.AbortClicked = false;
    m_loader.ImageCountBeforeAddingNew = m_document.frameCount();
    m_document.flags().LoopCountFromFile = m_document.flags().DocumentOpen ? m_document.flags().LoopCountFromFile : 0;
    m_preview.clearDocument();
    OpenedFileNames.clear();
    showFilesPage();
    if (!startFolder.isEmpty())
        setFolder(startFolder);
    m_ShellList->setFocus();
}

QString OpenDialogForm::folder() const
{
    return m_files->rootPath();
}

void OpenDialogForm::setFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return;
    const QString absolute = info.absoluteFilePath();
    m_ShellList->setRootIndex(m_files->setRootPath(absolute));
    m_edFolder->setText(QDir::toNativeSeparators(absolute));
}

void OpenDialogForm::activated(const QModelIndex& index)
{
    if (m_files->isDir(index))
        setFolder(m_files->filePath(index));
    else
        btnOpenFileClick();
}

QStringList OpenDialogForm::selectedFiles() const
{
    QModelIndexList rows = m_ShellList->selectionModel()->selectedIndexes();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& row : rows)
        if (!m_files->isDir(row))
            paths.append(m_files->filePath(row));
    return paths;
}

void OpenDialogForm::setSelectedFiles(const QStringList& paths)
{
    m_ShellList->clearSelection();
    for (const QString& path : paths) {
        // The folder model reads and filters in the background: give it a
        // moment to catch up with a folder or file-type change made just before.
        QModelIndex index = m_files->index(QFileInfo(path).absoluteFilePath());
        QElapsedTimer waited;
        waited.start();
        while (!index.isValid() && QFileInfo(path).isFile() && waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            index = m_files->index(QFileInfo(path).absoluteFilePath());
        }
        if (index.isValid())
            m_ShellList->selectionModel()->select(index, QItemSelectionModel::Select);
    }
}

bool OpenDialogForm::onFramesPage() const
{
    return m_pages->currentIndex() == 1;
}

void OpenDialogForm::setLoading(bool loading)
{
    m_loading = loading;
    m_btnOpenFile->setVisible(!loading);
    m_btnAbort_1->setVisible(loading);
    m_btnOK->setVisible(!loading);
    m_btnAbort_2->setVisible(loading);
    m_btnBack->setEnabled(!loading);
    m_ShellList->setEnabled(!loading);
    m_FramesView->setEnabled(!loading);
    m_cmbFileType->setEnabled(!loading);
}

QList<int> OpenDialogForm::savedStripSelection() const
{
    return m_document.selectedIndexes();
}

QString OpenDialogForm::typedPath() const
{
    const QString typed = m_edFolder->text().trimmed();
    if (typed.isEmpty())
        return {};
    // A name typed without a folder is taken in the folder shown.
    const QString absolute = QDir::cleanPath(QDir(folder()).absoluteFilePath(QDir::fromNativeSeparators(typed)));
    return absolute == QDir::cleanPath(folder()) ? QString() : absolute;
}

bool OpenDialogForm::openTypedPath()
{
    if (m_loading)
        return false;
    const QString typed = typedPath();
    const QFileInfo info(typed);
    if (typed.isEmpty() || !info.exists())
        return false;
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
    // A path typed into the folder field wins over the highlighted files.
    if (openTypedPath())
        return;
    loadFiles(selectedFiles());
}

void OpenDialogForm::loadFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    OpenedFileNames = files;
    SelItemsInFramesDisplay = savedStripSelection();
    m_currentBefore = m_document.currentIndex();
    setLoading(true);
    FrameLoader::Outcome outcome;
    if (m_kind == OpenAnimationKind) {
        if (showProgress)
            showProgress(true);
        outcome = m_loader.load(FrameLoader::Kind::OpenAnimation, files);
        if (showProgress)
            showProgress(false);
    } else {
        outcome = m_loader.loadPreview(files, m_preview);
        if (outcome.error.isEmpty() && !outcome.cancelled && m_preview.frameCount() > 1) {
            setLoading(false);
            showFramesPage();
            return;
        }
        if (outcome.error.isEmpty() && !outcome.cancelled && m_preview.frameCount() == 1)
            outcome = m_loader.addPreviewFrames(m_preview, {0});
    }
    end(outcome);
}

void OpenDialogForm::showFramesPage()
{
    m_FramesView->clear();
    m_previewSelection.clear();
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
    for (const QListWidgetItem* item : m_FramesView->selectedItems())
        now.append(m_FramesView->row(item));
    QList<int> ordered;
    for (int index : std::as_const(m_previewSelection))
        if (now.contains(index))
            ordered.append(index);
    std::sort(now.begin(), now.end());
    for (int index : std::as_const(now))
        if (!ordered.contains(index))
            ordered.append(index);
    m_previewSelection = ordered;
}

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
    if (indexes.isEmpty())
        return;
    SelItemsInFramesDisplay = savedStripSelection();
    m_currentBefore = m_document.currentIndex();
    setLoading(true);
    QCoreApplication::processEvents();
    if (showProgress)
        showProgress(true);
    const FrameLoader::Outcome outcome = m_loader.addPreviewFrames(m_preview, indexes);
    if (showProgress)
        showProgress(false);
    end(outcome);
}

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
    m_preview.clearDocument();
    showFilesPage();
    emit finished(true, {});
}

void OpenDialogForm::end(const FrameLoader::Outcome& outcome)
{
    setLoading(false);
    if (outcome.cancelled && !m_document.isEmpty() && !SelItemsInFramesDisplay.isEmpty()) {
        QList<int> restored;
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
    emit finished(outcome.cancelled, outcome.error);
}

void OpenDialogForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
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
        QWidget::keyPressEvent(event);
    }
}

} // namespace tessaly
