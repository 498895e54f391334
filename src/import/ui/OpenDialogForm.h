// The application's own open dialog, shown inside the main window in place of
// the editor for Open animation and Add image. Page 1 chooses files (a plain
// folder list with a file-type filter); page 2 shows the frames of the chosen
// files and adds all or the selected ones. Loading runs through FrameLoader
// on the interface thread, serving events after every frame so that Stop,
// Cancel and Escape work; the dialog reports the end of every load through
// `finished`, and the main window then returns to the editor.
#pragma once

#include "document/AnimationDocument.h"
#include "import/FrameLoader.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tessaly {

class UndoJournal;

class OpenDialogForm : public QWidget {
    Q_OBJECT
public:
    enum Kind { OpenAnimationKind = 1, AddImageKind = 2 };

    OpenDialogForm(AnimationDocument& document, UndoJournal& journal, QWidget* parent = nullptr);
    ~OpenDialogForm() override;

    // Before each showing: the kind decides the file types offered; the
    // flags are cleared and the frame count is remembered.
    void prepare(Kind kind, const QString& folder);
    Kind kind() const { return m_kind; }
    QString folder() const;
    void setFolder(const QString& folder);
    QStringList fileTypes() const;

    // The files selected in the list, in list order; setting them selects them.
    QStringList selectedFiles() const;
    void setSelectedFiles(const QStringList& paths);

    // Open (Enter on page 1), OK of page 2 (Enter there), Stop and Cancel
    // (Escape). Cancel outside a load closes the dialog. Open takes a path
    // typed into the folder field before the highlighted files: a file opens,
    // a folder is shown; Enter in the field does the same.
    void btnOpenFileClick();
    void btnOKClick();
    void stopLoad();
    void cancel();

    bool onFramesPage() const;
    bool isLoading() const { return m_loading; }
    // Frames of the preview strip on page 2 and which of them are selected,
    // in selection order.
    const AnimationDocument& previewFrames() const { return m_preview; }
    QList<int> selectedPreviewFrames() const { return m_previewSelection; }
    void selectPreviewFrames(const QList<int>& indexes);
    void setAddAllFrames(bool all);

    FrameLoader& loader() { return m_loader; }
    // The files of the last load, for the recent documents.
    QStringList OpenedFileNames;

    // The progress window while files are read straight into the document:
    // shown with the loading text, and told the percentage.
    std::function<void(bool visible)> showProgress;
    std::function<void(int percent)> setProgress;

signals:
    // A load ended (or the dialog was cancelled without one). `error` names
    // a file that could not be read.
    void finished(bool cancelled, const QString& error);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void fillFileTypes();
    void applyFileType();
    void activated(const QModelIndex& index);
    // The full path typed into the folder field, when it is not the folder
    // shown; empty otherwise.
    QString typedPath() const;
    // Opens a typed file or browses to a typed folder; false when the field
    // names nothing that exists (or only the folder shown).
    bool openTypedPath();
    void loadFiles(const QStringList& files);
    void showFramesPage();
    void showFilesPage();
    void setLoading(bool loading);
    void previewSelectionChanged();
    void end(const FrameLoader::Outcome& outcome);
    QList<int> savedStripSelection() const;

    AnimationDocument& m_document;
    FrameLoader m_loader;
    AnimationDocument m_preview;
    Kind m_kind = OpenAnimationKind;
    bool m_loading = false;
    QList<int> m_previewSelection;
    // The strip's selection when a load began, restored by Cancel.
    QList<int> SelItemsInFramesDisplay;
    int m_currentBefore = -1;

    QStackedWidget* m_pages;
    QLabel* m_lbFolder;
    QLineEdit* m_edFolder;
    QPushButton* m_btnUp;
    QListView* m_ShellList;
    QFileSystemModel* m_files;
    QLabel* m_lbFileType;
    QComboBox* m_cmbFileType;
    QPushButton* m_btnOpenFile;
    QPushButton* m_btnAbort_1;
    QPushButton* m_btnCancel_1;
    QListWidget* m_FramesView;
    QRadioButton* m_rbAddAllFrames;
    QRadioButton* m_rbAddSelFrames;
    QPushButton* m_btnBack;
    QPushButton* m_btnOK;
    QPushButton* m_btnAbort_2;
    QPushButton* m_btnCancel_2;
};

} // namespace tessaly
