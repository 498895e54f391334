// The application's own open dialog, shown inside the main window in place of
// the editor for Open animation and Add image. Page 1 browses (FileBrowser),
// previews the selected files' frames (PreviewStrip, read off the interface
// thread) and names the chosen files in the file-name box; page 2 shows the
// frames of the chosen files and adds all or the selected ones. Loading runs through FrameLoader
// on the interface thread, serving events after every frame so that Stop,
// Cancel and Escape work; the dialog reports the end of every load through
// `finished`, and the main window then returns to the editor.
#pragma once

#include "document/AnimationDocument.h"
#include "import/FrameLoader.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tessaly {

class FileBrowser;
class PreviewReader;
class PreviewStrip;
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
    bool setFolder(const QString& folder);
    QStringList fileTypes() const;

    // The files selected in the list, in the order they were selected;
    // setting them selects them and runs the preview as a click does.
    QStringList selectedFiles() const;
    void setSelectedFiles(const QStringList& paths);

    FileBrowser& browser() const { return *m_browser; }
    PreviewStrip& previewStrip() const { return *m_preview1; }
    PreviewReader& previewReader() const { return *m_reader; }
    // The file-name box: what the preview put there, or what was typed.
    QString fileNameText() const;
    void setFileNameText(const QString& text);
    // "Preview" and "Display all the files sequentially in the preview window".
    void setPreview(bool on);
    void setPreviewAll(bool on);
    bool previewOn() const;
    bool previewAllOn() const;
    // A click into the file list: the preview and the file-name box follow
    // the selection.
    void ShellListClick();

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
    bool addAllFrames() const;

    FrameLoader& loader() { return m_loader; }
    // The files of the last load, for the recent documents.
    QStringList OpenedFileNames;

    // The progress window while files are read straight into the document:
    // shown with the loading text, and told the percentage.
    std::function<void(bool visible)> showProgress;
    // Called as an Open animation load starts: the window shows the document
    // (canvas and strip) while its frames arrive instead of this page.
    std::function<void()> showDocument;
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
    void chkPreviewClick();
    void chkPreviewAllClick();
    // The full path typed into the folder field, when it is not the folder
    // shown; empty otherwise.
    QString typedPath() const;
    // Opens a typed file or browses to a typed folder, or says that the
    // typed path does not exist; false when the field is empty or names the
    // folder shown.
    bool openTypedPath();
    // A message the user can act on, through the browser's error display.
    void report(const QString& text);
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

    QString m_autoFileName; // the file-name box text the preview wrote
    QList<QStringList> m_filePatterns;

    PreviewReader* m_reader;
    QStackedWidget* m_pages;
    FileBrowser* m_browser;
    QLineEdit* m_edFolder;
    PreviewStrip* m_preview1;
    QLabel* m_lbFileName;
    QComboBox* m_cmbFileName;
    QCheckBox* m_chkPreview;
    QCheckBox* m_chkPreviewAll;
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
