// The browsing half of the open dialog: the place buttons, Back, Forward,
// Level up, New folder and the view menu; the path bar; the folder tree and
// the file list in five view modes ("Outline" shows thumbnails read on a
// worker thread). Files are only ever listed and reported, never run;
// archives are files, never folders.
#pragma once

#include "import/BrowseHistory.h"
#include "import/NewFolder.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemView;
class QFileSystemModel;
class QItemSelection;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QStackedWidget;
class QToolButton;
class QTreeView;

namespace tessaly {

class PreviewReader;
class ThumbnailModel;

class FileBrowser : public QWidget {
    Q_OBJECT
public:
    enum class ViewMode { Outline = 1, LargeIcons = 2, SmallIcons = 3, List = 4, Report = 5 };
    static constexpr int kOutlineThumbnail = 96;
    static constexpr int kLayoutBatch = 50;

    FileBrowser(PreviewReader& reader, QWidget* parent = nullptr);
    ~FileBrowser() override;

    QString folder() const;
    // Shows a folder (visited in the history); false when it is not one.
    bool setFolder(const QString& path);
    BrowseHistory& history() { return m_history; }
    void moveBack();
    void moveForward();
    void levelUp();
    void goToPlace(int place);
    // The folders the recent place offers (newest first).
    void setRecentFiles(const QStringList& files) { m_recentFiles = files; }

    // Checks and creates a folder in the folder shown, then shows it in the
    // tree and the list; the error in the interface language on failure.
    NewFolderResult createFolder(const QString& name);
    // Asks for the name (tests replace it); nullopt is Cancel.
    std::function<std::optional<QString>()> askNewFolderName;
    // How the dialog shows a message (tests replace it).
    std::function<void(const QString&)> showError;

    void setPatterns(const QStringList& patterns);
    ViewMode viewMode() const { return m_viewMode; }
    void setViewMode(ViewMode mode);
    // Icon view; thumbnails of `size` pixels when it is above 0.
    void SetupIconsView(int thumbnailSize);

    // Selected files (no folders), in the order they were selected.
    QStringList selectedFiles() const;
    void setSelectedFiles(const QStringList& paths);
    // The names of the files listed now (the list reads in the background).
    QStringList listedFiles() const;
    QAbstractItemView* fileView() const;
    QLineEdit* pathBar() const { return m_edFolder; }
    QTreeView* folderTree() const { return m_ShellTree; }
    QFileSystemModel* fileModel() const { return m_files; }

    // Shown and enabled with the rest of the dialog.
    void setBrowsingEnabled(bool enabled);
    void retranslate();

signals:
    void folderChanged(const QString& path);
    void selectionChanged();
    // A file was double-clicked (or Enter pressed on it).
    void fileActivated(const QString& path);

private:
    QToolButton* toolButton(const char* name);
    void activated(const QModelIndex& index);
    void treeActivated(const QModelIndex& index);
    void selectionChangedIn(const QItemSelection& selected, const QItemSelection& deselected);
    void updateHistoryButtons();
    // The folder shown has a parent.
    bool canLevelUp() const;
    void newFolderClicked();
    void showTreeFolder(const QString& path);

    PreviewReader& m_reader;
    BrowseHistory m_history;
    QStringList m_recentFiles;
    QStringList m_selectionOrder;
    ViewMode m_viewMode = ViewMode::Report;

    QToolButton* m_btnRecentDocs;
    QToolButton* m_btnDesktop;
    QToolButton* m_btnPersonal;
    QToolButton* m_btnMyComputer;
    QToolButton* m_btnNetwork;
    QToolButton* m_btnMoveBack;
    QToolButton* m_btnMoveForward;
    QToolButton* m_btnLevelUp;
    QToolButton* m_btnCreateFolder;
    QToolButton* m_btnMenuView;
    QMenu* m_recentMenu;
    QMenu* m_viewMenu;
    QLabel* m_lbFolder;
    QLineEdit* m_edFolder;
    QFileSystemModel* m_folders;
    QFileSystemModel* m_files;
    ThumbnailModel* m_thumbnails;
    QTreeView* m_ShellTree;
    QStackedWidget* m_views;
    QListView* m_ShellList;
    QTreeView* m_ShellReport;
};

} // namespace tessaly
