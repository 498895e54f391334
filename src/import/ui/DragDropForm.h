// The dialog for files and pictures dropped on an animation that has frames.
// It reads the dropped files on a worker thread into its strip (a file that
// cannot be read shows a placeholder and a line of text, never a message
// box), then adds all or the chosen frames at the end of the animation, or
// opens them as a new animation in its place, through DropImport. Stop keeps
// what was added; Cancel and Escape take it back.
#pragma once

#include "import/DropImport.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace tessaly {

class DragDropForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 115;

    explicit DragDropForm(QWidget* parent = nullptr);
    ~DragDropForm() override;

    // Before each showing: the operation to run and what was dropped.
    // Loading starts 100 ms after the dialog is shown (or by startLoading).
    void prepare(DropImport* import, const QStringList& files, const QList<QPair<QImage, QString>>& pictures = {});
    // Drops the operation once the dialog has closed.
    void release();

    void startLoading();
    bool isLoadingFiles() const { return m_loadingFiles; }
    // The reasons of the files that could not be read, one line each.
    QStringList failedFiles() const { return m_failures; }
    // Strip entries: preview frame indexes, -1 for a file's placeholder.
    QList<int> stripFrames() const { return m_stripFrames; }

    void selectFrames(const QList<int>& previewIndexes);
    // Preview frames chosen, in the order they were selected.
    QList<int> selectedFrames() const { return m_selectionOrder; }
    void setAddAllFrames(bool all);
    void setOpenAsNew(bool openAsNew);

    void btnOKClick();
    void btnCancelClick();
    void btnAbortClick();

    // What OK did (framesAdded is 0 after Cancel).
    const FrameLoader::Outcome& outcome() const { return m_outcome; }
    bool openedAsNew() const { return m_openedAsNew; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void readNextFile();
    void fileRead(const FileFrames& read);
    void finishLoading();
    void addStripEntry(const QImage& picture, int previewIndex, const QString& tip);
    void setControlsEnabled(bool enabled);
    void stripSelectionChanged();

    DropImport* m_import = nullptr;
    QStringList m_files;
    QList<QPair<QImage, QString>> m_pictures;
    int m_nextFile = 0;
    bool m_loadingFiles = false;
    bool m_copying = false;
    bool m_openedAsNew = false;
    QStringList m_failures;
    QList<int> m_stripFrames;
    QList<int> m_selectionOrder;
    FrameLoader::Outcome m_outcome;
    QThreadPool m_reader;
    std::shared_ptr<std::atomic<bool>> m_readCancel;

    QListWidget* m_FramesView;
    QRadioButton* m_rbAddAllFrames;
    QRadioButton* m_rbAddSelFrames;
    QCheckBox* m_chkOpenAsNewAnim;
    QPushButton* m_btnOK;
    QPushButton* m_btnAbort;
    QPushButton* m_btnCancel;
    QToolButton* m_spCloseButton;
    QLabel* m_spLoadPanel;
    QLabel* m_lbFailures;
    QProgressBar* m_spLoadProgress;
    QTimer* m_Timer2;
};

} // namespace tessaly
