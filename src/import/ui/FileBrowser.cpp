// FileBrowser: places, history, path bar, folder tree and file list.
#include "import/ui/FileBrowser.h"

#include "app/InterfaceLanguage.h"
#include "import/BrowsePlaces.h"
#include "import/FileListTexts.h"
#include "import/FileTypeFilter.h"
#include "import/PreviewReader.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tessaly {

// The file list's model: the folder's entries, with thumbnails in place of
// the file icons while the outline view is on. Thumbnails come from the
// reader's worker; until one is ready the file's own icon shows.
class ThumbnailModel : public QIdentityProxyModel {
public:
    // The model keeps references to both `files` and `reader`, so they must outlive its use.
    ThumbnailModel(QFileSystemModel& files, PreviewReader& reader, QObject* parent)
        : QIdentityProxyModel(parent)
        , m_files(files)
        , m_reader(reader)
    {
        setSourceModel(&files);
        // The reader announces a path once its thumbnail has been read. Dropping the pixmap and
        // reporting a changed decoration makes the views call data() again, which then finds the
        // picture in the reader's cache. A path the file model does not know gives an invalid
        // index and is ignored.
        connect(&reader, &PreviewReader::thumbnailReady, this, [this](const QString& path) {
            m_pixmaps.remove(path);
            const QModelIndex at = mapFromSource(m_files.index(path));
            if (at.isValid())
                emit dataChanged(at, at, {Qt::DecorationRole});
        });
    }

    // A size of 0 turns thumbnails off. Setting the same size again keeps the pixmaps already
    // made; a new size discards them, since they were scaled for the old one.
    void setThumbnailSize(int size)
    {
        if (size == m_size)
            return;
        m_size = size;
        m_pixmaps.clear();
        m_reader.clearThumbnails();
    }
    // Clearing the reader as well drops the reads still queued for the folder being left.
    void folderChanged()
    {
        m_pixmaps.clear();
        m_reader.clearThumbnails();
    }

    // Answers the texts of columns 1 to 3 and the thumbnails of column 0 itself; whatever is not
    // answered here falls through to the file model at the end.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Size, kind and date in the interface language, not the system's.
        if (role == Qt::DisplayRole && index.column() >= 1 && index.column() <= 3) {
            const QFileInfo file = m_files.fileInfo(mapToSource(index));
            switch (index.column()) {
            // A folder shows an empty size.
            case 1: return file.isDir() ? QString() : FileListTexts::size(file.size(), InterfaceLocale());
            case 2: {
                const QString kind = FileListTexts::kind(file);
                if (!kind.isEmpty())
                    return kind;
                // Without a wording of our own for the kind, the file model's own text is used.
                break;
            }
            default: return FileListTexts::date(file.lastModified(), InterfaceLocale());
            }
        }
        if (role == Qt::DecorationRole && m_size > 0 && index.column() == 0) {
            const QModelIndex source = mapToSource(index);
            if (!m_files.isDir(source)) {
                const QString path = m_files.filePath(source);
                const auto known = m_pixmaps.constFind(path);
                if (known != m_pixmaps.constEnd())
                    return QVariant::fromValue(*known);
                // This call also requests the read when the thumbnail is not cached, so files are
                // read as the views ask for them. While it returns a null image, the file model's
                // icon is shown, and thumbnailReady brings the view back here later.
                const QImage thumbnail = m_reader.thumbnail(path, m_size);
                if (!thumbnail.isNull())
                    return QVariant::fromValue(m_pixmaps.insert(path, QPixmap::fromImage(thumbnail)).value());
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QFileSystemModel& m_files;
    PreviewReader& m_reader;
    // Side of the thumbnails in pixels; 0 means plain file icons.
    int m_size = 0;
    // Pixmaps by file path, for the current size and folder. Mutable because data() is const and
    // fills it while the views paint.
    mutable QHash<QString, QPixmap> m_pixmaps;
};

// Builds the widgets first, then the layout, then the connections. The closing calls to
// retranslate, setViewMode and updateHistoryButtons use the menus, models and views, so they must
// stay last.
FileBrowser::FileBrowser(PreviewReader& reader, QWidget* parent)
    : QWidget(parent)
    , m_reader(reader)
{
    m_btnRecentDocs = toolButton("btnRecentDocs");
    m_btnDesktop = toolButton("btnDesktop");
    m_btnPersonal = toolButton("btnPersonal");
    m_btnMyComputer = toolButton("btnMyComputer");
    m_btnNetwork = toolButton("btnNetwork");
    m_btnMoveBack = toolButton("btnMoveBack");
    m_btnMoveForward = toolButton("btnMoveForward");
    m_btnLevelUp = toolButton("btnLevelUp");
    m_btnCreateFolder = toolButton("btnCreateFolder");
    m_btnMenuView = toolButton("btnMenuView");
    QStyle* look = style();
    m_btnDesktop->setIcon(look->standardIcon(QStyle::SP_DesktopIcon));
    m_btnPersonal->setIcon(look->standardIcon(QStyle::SP_DirHomeIcon));
    m_btnMyComputer->setIcon(look->standardIcon(QStyle::SP_ComputerIcon));
    m_btnNetwork->setIcon(look->standardIcon(QStyle::SP_DriveNetIcon));
    m_btnMoveBack->setIcon(look->standardIcon(QStyle::SP_ArrowBack));
    m_btnMoveForward->setIcon(look->standardIcon(QStyle::SP_ArrowForward));
    m_btnLevelUp->setIcon(look->standardIcon(QStyle::SP_FileDialogToParent));
    m_btnCreateFolder->setIcon(look->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_btnMenuView->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_btnRecentDocs->setIcon(look->standardIcon(QStyle::SP_DirOpenIcon));
    m_recentMenu = new QMenu(this);
    m_btnRecentDocs->setMenu(m_recentMenu);
    // A click opens the menu at once; its entries are made when it is about to show.
    m_btnRecentDocs->setPopupMode(QToolButton::InstantPopup);
    m_viewMenu = new QMenu(this);
    m_btnMenuView->setMenu(m_viewMenu);
    m_btnMenuView->setPopupMode(QToolButton::InstantPopup);
    // The group is exclusive, so one view mode is checked at a time.
    auto* modes = new QActionGroup(this);
    // The tag is cast straight to ViewMode, so this list must follow the order of the ViewMode
    // values from 1 to 5, and so must the captions in retranslate. The actions have no text until
    // retranslate gives them one.
    const char* names[] = {"menuOutLine", "menuLargeIcons", "MenuSmallIcons", "menuList", "menuReport"};
    for (int tag = 1; tag <= 5; ++tag) {
        QAction* item = m_viewMenu->addAction(QString());
        item->setObjectName(QLatin1String(names[tag - 1]));
        item->setCheckable(true);
        item->setData(tag);
        modes->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] { setViewMode(ViewMode(tag)); });
    }
    // Only offered where the system has such a place.
    m_btnNetwork->setVisible(!placeFolder(BrowsePlace::Network).isEmpty());

    m_lbFolder = new QLabel(this);
    m_edFolder = new QLineEdit(this);
    m_edFolder->setObjectName(QStringLiteral("edFolder"));
    m_lbFolder->setBuddy(m_edFolder);

    // The tree has a model of its own because its root path stays at the top of the file system,
    // while the root path of m_files moves with the folder shown.
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setReadOnly(true);
    // QFileSystemModel reads nothing until it is given a root path.
    m_folders->setRootPath(QDir::rootPath());
    m_ShellTree = new QTreeView(this);
    m_ShellTree->setObjectName(QStringLiteral("ShellTree"));
    m_ShellTree->setModel(m_folders);
    // Size, kind and date have no use in a folder tree.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_ShellTree->hideColumn(column);
    m_ShellTree->setHeaderHidden(true);
    m_ShellTree->setRootIndex(m_folders->index(QDir::rootPath()));

    m_files = new QFileSystemModel(this);
    m_files->setReadOnly(true);
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files that do not match the name filters are hidden instead of shown greyed out.
    m_files->setNameFilterDisables(false);
    m_thumbnails = new ThumbnailModel(*m_files, m_reader, this);
    m_ShellList = new QListView(this);
    m_ShellList->setObjectName(QStringLiteral("ShellList"));
    m_ShellList->setModel(m_thumbnails);
    m_ShellList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ShellList->setResizeMode(QListView::Adjust);
    m_ShellList->setMovement(QListView::Static);
    // A large folder is laid out a batch at a time, serving events between
    // batches, so the window keeps answering while hundreds of names come in.
    m_ShellList->setLayoutMode(QListView::Batched);
    m_ShellList->setBatchSize(kLayoutBatch);
    m_ShellReport = new QTreeView(this);
    m_ShellReport->setObjectName(QStringLiteral("ShellReport"));
    m_ShellReport->setModel(m_thumbnails);
    // Both views share one selection, so switching between them keeps it and one connection hears
    // of changes in either. This must come after setModel, which gives a view a new selection
    // model.
    m_ShellReport->setSelectionModel(m_ShellList->selectionModel());
    m_ShellReport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ShellReport->setRootIsDecorated(false);
    m_ShellReport->setItemsExpandable(false);
    // Sorting goes through the proxy to m_files itself, so the order chosen in the report also
    // holds in the icon views.
    m_ShellReport->setSortingEnabled(true);
    m_ShellReport->sortByColumn(0, Qt::AscendingOrder);
    m_ShellReport->header()->setStretchLastSection(false);
    m_ShellReport->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Size, kind and date as wide as their titles and texts in either language.
    for (int column = 1; column <= 3; ++column)
        m_ShellReport->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The stack holds the two views over the same model; setViewMode brings the right one to the
    // front.
    m_views = new QStackedWidget(this);
    m_views->addWidget(m_ShellList);
    m_views->addWidget(m_ShellReport);

    auto* tools = new QHBoxLayout;
    for (QToolButton* b : {m_btnRecentDocs, m_btnDesktop, m_btnPersonal, m_btnMyComputer, m_btnNetwork})
        tools->addWidget(b);
    tools->addSpacing(12);
    for (QToolButton* b : {m_btnMoveBack, m_btnMoveForward, m_btnLevelUp, m_btnCreateFolder, m_btnMenuView})
        tools->addWidget(b);
    tools->addStretch();
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_lbFolder);
    pathRow->addWidget(m_edFolder, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_ShellTree);
    splitter->addWidget(m_views);
    // The file views take the extra width when the dialog grows.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addLayout(pathRow);
    layout->addWidget(splitter, 1);

    connect(m_btnDesktop, &QToolButton::clicked, this, [this] { goToPlace(int(BrowsePlace::Desktop)); });
    connect(m_btnPersonal, &QToolButton::clicked, this, [this] { goToPlace(int(BrowsePlace::Documents)); });
    connect(m_btnMyComputer, &QToolButton::clicked, this, [this] { goToPlace(int(BrowsePlace::Computer)); });
    connect(m_btnNetwork, &QToolButton::clicked, this, [this] { goToPlace(int(BrowsePlace::Network)); });
    // The menu is filled anew at each opening, so it follows the current m_recentFiles. Clearing
    // it also deletes the old actions together with their connections.
    connect(m_recentMenu, &QMenu::aboutToShow, this, [this] {
        m_recentMenu->clear();
        const QStringList folders = recentFolders(m_recentFiles);
        if (folders.isEmpty())
            m_recentMenu->addAction(tr("No recent documents"))->setEnabled(false);
        for (const QString& folder : folders)
            connect(m_recentMenu->addAction(QDir::toNativeSeparators(folder)), &QAction::triggered, this,
                    [this, folder] { setFolder(folder); });
    });
    connect(m_btnMoveBack, &QToolButton::clicked, this, &FileBrowser::moveBack);
    connect(m_btnMoveForward, &QToolButton::clicked, this, &FileBrowser::moveForward);
    connect(m_btnLevelUp, &QToolButton::clicked, this, &FileBrowser::levelUp);
    connect(m_btnCreateFolder, &QToolButton::clicked, this, &FileBrowser::newFolderClicked);
    connect(m_ShellList, &QListView::activated, this, &FileBrowser::activated);
    connect(m_ShellReport, &QTreeView::activated, this, &FileBrowser::activated);
    connect(m_ShellTree, &QTreeView::clicked, this, &FileBrowser::treeActivated);
    connect(m_ShellTree, &QTreeView::activated, this, &FileBrowser::treeActivated);
    // One connection is enough for both views, as the report uses the list's selection model.
    connect(m_ShellList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileBrowser::selectionChangedIn);

    // These two questions to the user are replaceable function members. An empty result means that
    // the user cancelled, while an empty name confirmed with OK is still passed on to
    // createFolder.
    askNewFolderName = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(this, tr("Create New Folder"), tr("New Folder Name"),
                                                   QLineEdit::Normal, tr("New Folder"), &ok);
        return ok ? std::optional(name) : std::nullopt;
    };
    showError = [this](const QString& text) { QMessageBox::warning(this, QString(), text); };

    retranslate();
    setViewMode(ViewMode::Report);
    updateHistoryButtons();
}

FileBrowser::~FileBrowser() = default;

// Makes a flat button that can be found by its object name. Icons are set by the constructor and
// tooltips by retranslate.
QToolButton* FileBrowser::toolButton(const char* name)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    return b;
}

// Sets all fixed texts again after a language change. It can run repeatedly, since it changes
// existing widgets and makes none.
void FileBrowser::retranslate()
{
    m_btnRecentDocs->setToolTip(tr("Recent documents"));
    m_btnDesktop->setToolTip(tr("Desktop"));
    m_btnPersonal->setToolTip(tr("My documents"));
    m_btnMyComputer->setToolTip(tr("My computer"));
    m_btnNetwork->setToolTip(tr("Network"));
    m_btnMoveBack->setToolTip(tr("Move back"));
    m_btnMoveForward->setToolTip(tr("Forward"));
    m_btnLevelUp->setToolTip(tr("Level up"));
    m_btnCreateFolder->setToolTip(tr("New folder"));
    m_btnMenuView->setToolTip(tr("View"));
    // QT_TR_NOOP only marks the texts for translation; tr() below looks them up in the language of
    // the moment. Their order is that of the menu's actions.
    const char* captions[] = {QT_TR_NOOP("Outline"), QT_TR_NOOP("Large icons"), QT_TR_NOOP("Small icons"),
                              QT_TR_NOOP("List"), QT_TR_NOOP("Report")};
    const QList<QAction*> items = m_viewMenu->actions();
    for (int i = 0; i < items.size() && i < 5; ++i)
        items[i]->setText(tr(captions[i]));
    m_lbFolder->setText(tr("&Folder:"));
    // The list's sizes, kinds and dates are worded at paint time.
    m_ShellReport->viewport()->update();
    m_ShellList->viewport()->update();
}

// The root path of the list's model is the current folder; no second copy is kept that could
// disagree with it.
QString FileBrowser::folder() const
{
    return m_files->rootPath();
}

// The places, history, tree, recent folders and file views all change folder through here, so the
// path box, tree, history, buttons and signals stay in step. A path that is not a folder, or is an
// archive, returns false and changes nothing.
bool FileBrowser::setFolder(const QString& path)
{
    const QFileInfo info(path);
    // Archives are never browsed into, whatever the system makes of them.
    if (!info.isDir() || isArchive(path))
        return false;
    // Cleaning the path makes different spellings compare equal: /data/a/../b becomes /data/b.
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    // Choosing the folder already shown keeps its selection and thumbnails, but the path box,
    // tree, history and signals below are still served.
    if (absolute != folder()) {
        // The selection goes while its indexes still belong to the old root. Clearing it runs
        // selectionChangedIn, and the next line empties whatever that left in the order.
        m_ShellList->selectionModel()->clear();
        m_selectionOrder.clear();
        m_thumbnails->folderChanged();
        // setRootPath returns an index of m_files, but the views show the proxy, so it has to be
        // mapped before it can be their root.
        const QModelIndex root = m_thumbnails->mapFromSource(m_files->setRootPath(absolute));
        m_ShellList->setRootIndex(root);
        m_ShellReport->setRootIndex(root);
    }
    m_edFolder->setText(QDir::toNativeSeparators(absolute));
    showTreeFolder(absolute);
    m_history.visit(absolute);
    updateHistoryButtons();
    emit folderChanged(absolute);
    emit selectionChanged();
    return true;
}

void FileBrowser::showTreeFolder(const QString& path)
{
    // The tree's root is the last place chosen; a folder outside it shows
    // the whole file system again.
    const QString root = m_folders->filePath(m_ShellTree->rootIndex());
    // The added slashes make the test compare whole folder names: with the root /data/pic, the
    // folder /data/pics is outside, because /data/pics/ does not start with /data/pic/. The root
    // folder itself counts as inside.
    if (!root.isEmpty() && root != QDir::rootPath() && !(path + QLatin1Char('/')).startsWith(root + QLatin1Char('/')))
        m_ShellTree->setRootIndex(m_folders->index(QDir::rootPath()));
    const QModelIndex at = m_folders->index(path);
    if (at.isValid()) {
        m_ShellTree->setCurrentIndex(at);
        m_ShellTree->scrollTo(at);
    }
}

void FileBrowser::updateHistoryButtons()
{
    m_btnMoveBack->setEnabled(m_history.canGoBack());
    m_btnMoveForward->setEnabled(m_history.canGoForward());
    m_btnLevelUp->setEnabled(canLevelUp());
}

// Level up needs a current folder that has a parent.
bool FileBrowser::canLevelUp() const
{
    return !folder().isEmpty() && !QDir(folder()).isRoot();
}

// setFolder returns before it updates the buttons when the folder no longer exists, so they are
// updated here as well to match the history.
void FileBrowser::moveBack()
{
    const QString path = m_history.back();
    if (!path.isEmpty())
        setFolder(path);
    updateHistoryButtons();
}

// The counterpart of moveBack, with the same update of the buttons after a refused folder.
void FileBrowser::moveForward()
{
    const QString path = m_history.forward();
    if (!path.isEmpty())
        setFolder(path);
    updateHistoryButtons();
}

void FileBrowser::levelUp()
{
    QDir up(folder());
    // cdUp fails at the top of the file system or when the parent is not there; the folder then
    // stays.
    if (up.cdUp())
        setFolder(up.absolutePath());
}

void FileBrowser::goToPlace(int place)
{
    const QString path = placeFolder(BrowsePlace(place), m_recentFiles);
    // The system has no folder for this place, so nothing changes.
    if (path.isEmpty())
        return;
    // The tree gets its new root before setFolder runs, because showTreeFolder compares the folder
    // with that root and would otherwise judge it by the place chosen before. Computer shows the
    // whole file system; the other places start the tree at their own folder.
    m_ShellTree->setRootIndex(m_folders->index(place == int(BrowsePlace::Computer) ? QDir::rootPath() : path));
    setFolder(path);
}

NewFolderResult FileBrowser::createFolder(const QString& name)
{
    const NewFolderResult result = NewFolder::create(folder(), name);
    // On failure the current folder stays and the caller gets the reason; no message is shown from
    // here.
    if (!result.ok())
        return result;
    // The tree and the list both show the new folder, so the next file
    // chosen or folder made goes into it.
    setFolder(result.path);
    m_ShellTree->setFocus();
    return result;
}

// Asks for a name, creates the folder and reports a failure. It ends quietly when there is no
// function to ask with or the user cancels.
void FileBrowser::newFolderClicked()
{
    if (!askNewFolderName)
        return;
    const std::optional<QString> name = askNewFolderName();
    if (!name)
        return;
    const NewFolderResult result = createFolder(*name);
    if (!result.ok() && showError)
        showError(result.error);
}

// The patterns apply to files; folders stay listed because the model's filter includes
// QDir::AllDirs.
void FileBrowser::setPatterns(const QStringList& patterns)
{
    // The list matches names in any case (QDir::CaseSensitive is not set).
    m_files->setNameFilters(patterns);
}

void FileBrowser::setViewMode(ViewMode mode)
{
    m_viewMode = mode;
    // setChecked does not emit triggered, so marking the current mode does not call setViewMode
    // again.
    for (QAction* item : m_viewMenu->actions())
        item->setChecked(item->data().toInt() == int(mode));
    switch (mode) {
    case ViewMode::Outline: SetupIconsView(kOutlineThumbnail); break;
    // Size 0 asks for plain 32-pixel icons without thumbnails.
    case ViewMode::LargeIcons: SetupIconsView(0); break;
    case ViewMode::SmallIcons:
    case ViewMode::List:
        m_thumbnails->setThumbnailSize(0);
        m_ShellList->setViewMode(QListView::ListMode);
        // The list fills columns from top to bottom, small icons fill rows from left to right; the
        // rest of the setup is the same.
        m_ShellList->setFlow(mode == ViewMode::List ? QListView::TopToBottom : QListView::LeftToRight);
        m_ShellList->setWrapping(true);
        // An empty size turns off the fixed grid that the outline view may have left.
        m_ShellList->setGridSize(QSize());
        m_ShellList->setIconSize(QSize(16, 16));
        m_views->setCurrentWidget(m_ShellList);
        break;
    case ViewMode::Report:
        // Thumbnails are switched off for the report, so it shows the file model's icons and
        // starts no reads.
        m_thumbnails->setThumbnailSize(0);
        m_views->setCurrentWidget(m_ShellReport);
        break;
    }
}

void FileBrowser::SetupIconsView(int thumbnailSize)
{
    m_ShellList->setViewMode(QListView::IconMode);
    m_ShellList->setWrapping(true);
    m_thumbnails->setThumbnailSize(std::max(0, thumbnailSize));
    if (thumbnailSize > 0) {
        m_ShellList->setIconSize(QSize(thumbnailSize, thumbnailSize));
        // The cell is larger than the thumbnail, mostly in height, which leaves room for the name:
        // a size of 100 gives cells of 113 x 140.
        m_ShellList->setGridSize(QSize(thumbnailSize + 13, thumbnailSize + 40));
    } else {
        m_ShellList->setIconSize(QSize(32, 32));
        m_ShellList->setGridSize(QSize());
    }
    m_views->setCurrentWidget(m_ShellList);
}

// The cast gives both branches a common type, as the two views are of different classes.
QAbstractItemView* FileBrowser::fileView() const
{
    return m_viewMode == ViewMode::Report ? static_cast<QAbstractItemView*>(m_ShellReport) : m_ShellList;
}

// Serves both views, whose indexes belong to the proxy and are mapped back first. A folder is
// entered, a file is announced with fileActivated, and an archive does nothing.
void FileBrowser::activated(const QModelIndex& index)
{
    const QModelIndex source = m_thumbnails->mapToSource(index);
    const QString path = m_files->filePath(source);
    if (m_files->isDir(source))
        setFolder(path);
    else if (!isArchive(path))
        emit fileActivated(path);
}

void FileBrowser::treeActivated(const QModelIndex& index)
{
    if (index.isValid())
        setFolder(m_folders->filePath(index));
}

// Keeps m_selectionOrder in the order of picking. Removals come first and new files go to the end,
// so a file that is deselected and picked again moves to the last place. Folders never enter the
// list.
void FileBrowser::selectionChangedIn(const QItemSelection& selected, const QItemSelection& deselected)
{
    // A selected row of the report brings an index for each column; column 0 stands for the whole
    // row, so a file is handled once.
    for (const QModelIndex& index : deselected.indexes())
        if (index.column() == 0)
            m_selectionOrder.removeAll(m_files->filePath(m_thumbnails->mapToSource(index)));
    for (const QModelIndex& index : selected.indexes()) {
        const QModelIndex source = m_thumbnails->mapToSource(index);
        if (index.column() == 0 && !m_files->isDir(source)) {
            const QString path = m_files->filePath(source);
            // A file already listed keeps its place.
            if (!m_selectionOrder.contains(path))
                m_selectionOrder.append(path);
        }
    }
    emit selectionChanged();
}

QStringList FileBrowser::selectedFiles() const
{
    return m_selectionOrder;
}

// Works in three steps: find the paths in the model, select them all at once, then rebuild the
// pick order from `paths`. Paths the model cannot find are left out.
void FileBrowser::setSelectedFiles(const QStringList& paths)
{
    QItemSelectionModel* selection = m_ShellList->selectionModel();
    // One change from the old selection to the new one, as a click makes.
    QItemSelection chosen;
    for (const QString& path : paths) {
        // The folder model reads and filters in the background: give it a
        // moment to catch up with a folder or file-type change made just before.
        const QString absolute = QFileInfo(path).absoluteFilePath();
        QModelIndex index = m_files->index(absolute);
        QElapsedTimer waited;
        waited.start();
        // Waits up to 2 seconds for each path, serving events in slices of up to 20 ms so that the
        // model can take in what it has read. A path that is not an existing file is not waited
        // for.
        while (!index.isValid() && QFileInfo(path).isFile() && waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            index = m_files->index(absolute);
        }
        if (index.isValid()) {
            const QModelIndex at = m_thumbnails->mapFromSource(index);
            chosen.select(at, at);
        }
    }
    // The order of selection is the order given.
    m_selectionOrder.clear();
    // With the selection model silenced, selectionChangedIn does not run, so the order is filled
    // by hand below. The views do not hear of the change either, which is why their viewports are
    // updated explicitly.
    const QSignalBlocker quiet(selection);
    // Whole rows are selected, as a click in the report does, so all columns are highlighted
    // there.
    selection->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (const QString& path : paths) {
        // Looks the index up again and drops folders and repeated paths. The stored text is the
        // model's own path, the same form selectionChangedIn adds and removes.
        const QModelIndex index = m_files->index(QFileInfo(path).absoluteFilePath());
        if (index.isValid() && !m_files->isDir(index) && !m_selectionOrder.contains(m_files->filePath(index)))
            m_selectionOrder.append(m_files->filePath(index));
    }
    // The views repaint from the model's selection; listeners hear once.
    m_ShellList->viewport()->update();
    m_ShellReport->viewport()->update();
    // The blocker silences the selection model, not this widget, so the one signal gets through.
    emit selectionChanged();
}

// The names come from the model and therefore follow the name filters. They cover what the model
// has read so far, without folders.
QStringList FileBrowser::listedFiles() const
{
    QStringList names;
    const QModelIndex root = m_files->index(folder());
    for (int row = 0; row < m_files->rowCount(root); ++row) {
        const QModelIndex entry = m_files->index(row, 0, root);
        if (!m_files->isDir(entry))
            names.append(m_files->fileName(entry));
    }
    // Plain string order, independent of the report's sorting; capitals come before small letters,
    // so B.gif precedes a.gif.
    names.sort();
    return names;
}

void FileBrowser::setBrowsingEnabled(bool enabled)
{
    for (QToolButton* b : {m_btnRecentDocs, m_btnDesktop, m_btnPersonal, m_btnMyComputer, m_btnNetwork,
                           m_btnCreateFolder, m_btnMenuView})
        b->setEnabled(enabled);
    // These three also depend on the folder and the history, so enabling the browser again does
    // not light a button that leads nowhere.
    m_btnLevelUp->setEnabled(enabled && canLevelUp());
    m_btnMoveBack->setEnabled(enabled && m_history.canGoBack());
    m_btnMoveForward->setEnabled(enabled && m_history.canGoForward());
    m_edFolder->setEnabled(enabled);
    m_ShellTree->setEnabled(enabled);
    m_ShellList->setEnabled(enabled);
    m_ShellReport->setEnabled(enabled);
}

} // namespace tessaly
