// Main window: New, Open, Add image, Save, Save As, Save project, dropped
// files and the question about unsaved changes.
#include "app/ui/MainForm.h"

#include "app/DocumentOpening.h"
#include "app/FileFlows.h"
#include "app/ui/AniProgressForm.h"
#include "app/ui/UserDialogs.h"
#include "editor/DocumentCommands.h"
#include "editor/ui/InterfaceForm.h"
#include "import/DropImport.h"
#include "editor/ui/OperationDialogs.h"
#include "import/FrameLoader.h"
#include "import/ui/DragDropForm.h"
#include "import/ui/FileBrowser.h"
#include "import/ui/OpenDialogForm.h"
#include "output/SaveAsOperation.h"
#include "output/ui/SaveAsForm.h"
#include "platform/WorkingSet.h"
#include "project/ProjectFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QUrl>
#include <utility>

namespace tessaly {

namespace {

// Takes the text by value, so the action it came from keeps its mnemonic.
QString withoutAmpersand(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Two messages as one, a line apart, so one box says everything.
QString joinedLines(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QLatin1Char('\n') + second;
}

} // namespace

// True means the caller may replace or drop the document. That is so when there is nothing to
// lose, when the user answers No, and when the user answers Yes and the save succeeds.
bool MainForm::PromptSaveChanges()
{
    // A document without frames has nothing a save could write.
    if (m_document.isEmpty() || !FileFlows::documentCountsAsChanged(m_document, m_journal))
        return true;
    switch (m_dialogs->askSaveChanges(this, FileFlows::savePromptText(m_document, m_projectPath))) {
    case UserDialogs::Answer::Cancel: return false;
    case UserDialogs::Answer::No: return true;
    case UserDialogs::Answer::Yes:
        // A save that was cancelled or failed must not let the changes go.
        return menuSaveClick();
    }
    // Reached only by a value outside the three answers; it counts as Cancel, so the changes are
    // kept.
    return false;
}

// The save question comes before the size dialog. Cancelling that dialog leaves the document as it
// is, though a save made through the question stands.
bool MainForm::menuCreateNewClick()
{
    if (m_document.isBusy() || !PromptSaveChanges())
        return false;
    stopPlayback();
    const std::optional<OperationDialogs::NewDocumentValues> values =
        m_interfaceForm->operationDialogs().askNewDocument();
    if (!values)
        return false;
    // An error text means that no new document was made; the project path and the caption are then
    // left as they were.
    if (const QString error = newDocument({m_document, m_journal}, values->size, values->colour); !error.isEmpty()) {
        showError(error);
        return false;
    }
    m_projectPath.clear();
    showEditor();
    setCaption(QString());
    EnableDisableControls();
    m_interfaceForm->Status();
    return true;
}

// True says that the dialog page is showing, not that a file was opened; the call returns before
// the user has chosen anything.
bool MainForm::menuOpenClick()
{
    stopPlayback();
    if (m_document.isBusy() || !PromptSaveChanges())
        return false;
    ShowOwnOpenDialog(OpenDialogForm::OpenAnimationKind);
    return true;
}

// Adding frames keeps the present animation, so unlike Open it asks no save question.
bool MainForm::menuAddImageClick()
{
    stopPlayback();
    if (m_document.isBusy())
        return false;
    ShowOwnOpenDialog(OpenDialogForm::AddImageKind);
    return true;
}

// Shows the dialog as a page of the container, not as a modal window, so this returns at once.
// While the page is up, the drop handlers refuse files because the editor is not the current page.
void MainForm::ShowOwnOpenDialog(int kind)
{
    // The browser starts where the first frame came from: a first frame from C:/art/cat.gif gives
    // C:/art. An empty document has no params(0) to read, so it gives no folder.
    const QString startFolder = m_document.isEmpty() ? QString()
                                                     : QFileInfo(m_document.params(0).FileName).absolutePath();
    QStringList recent;
    for (const auto& entry : m_recent.entries())
        recent.append(entry.path);
    m_openDialogForm->browser().setRecentFiles(recent);
    m_openDialogForm->prepare(OpenDialogForm::Kind(kind), startFolder);
    m_container->setCurrentWidget(m_openDialogForm);
    setTitleCommandsVisible(false);
    const char* name = kind == OpenDialogForm::OpenAnimationKind ? "menuOpen" : "menuAddImage";
    m_tbItemCaption->setText(withoutAmpersand(action(QLatin1String(name))->text()));
}

// Brings back the editor page and the title-bar commands, but not the caption. Callers set that
// themselves, since the other pages write their own title into the same label.
void MainForm::showEditor()
{
    m_container->setCurrentWidget(m_interfaceForm);
    setTitleCommandsVisible(true);
    // The page that closed held the focus; without a focused widget in the
    // window the keyboard reaches no shortcut until the user clicks.
    const QWidget* focused = QApplication::focusWidget();
    // Covers three cases: nothing has the focus, a widget on the hidden page has it, or it is in
    // another window. A visible focused widget inside this window keeps it.
    if (!focused || !focused->isVisible() || !isAncestorOf(focused))
        m_interfaceForm->setFocus(Qt::OtherFocusReason);
}

void MainForm::CloseDlgForm(bool cancelled, const QString& error)
{
    // The document's tie to a project ends only when an open took; one that
    // was cancelled put the animation back (see the `cleared` handler).
    FrameLoader& loader = m_openDialogForm->loader();
    const bool replaced = std::exchange(loader.ReplacedDocument, false);
    if (replaced)
        m_projectPath.clear();
    // Only files whose frames arrived: one that could not be read would
    // repeat its error from the recent list on every click.
    if (!cancelled)
        for (const QString& path : FileFlows::filesWithFrames(m_document, m_openDialogForm->OpenedFileNames))
            addRecent(path);
    m_openDialogForm->OpenedFileNames.clear();
    takeLoadNotices(replaced || (!cancelled && loader.ImageCountBeforeAddingNew == 0));
    showEditor();
    // The dialog's choices (folder, preview, view) are kept at once.
    saveOptions();
    setCaption(FileFlows::documentFile(m_document, m_projectPath));
    EnableDisableControls();
    m_interfaceForm->Status();
    if (!error.isEmpty())
        showError(error);
}

// True means that a file was chosen and handed to openFile(), which reports a failure itself; it
// does not show that the project loaded.
bool MainForm::menuOpenProjectClick()
{
    if (m_document.isBusy() || !PromptSaveChanges())
        return false;
    stopPlayback();
    const QString path = m_dialogs->chooseOpenFile(this, withoutAmpersand(action(QStringLiteral("menuOpenProject"))->text()),
                                                   tr("Project File (*.tsproj)"));
    if (path.isEmpty())
        return false;
    openFile(path, ProjectOpenVariant::Menu);
    return true;
}

bool MainForm::menuSaveClick()
{
    if (m_document.isEmpty() || m_document.isBusy())
        return false;
    if (!FileFlows::canSaveInPlace(m_document, m_projectPath, m_damagedFile))
        return menuSaveAsClick();
    if (m_progress)
        m_progress->start(AniProgressForm::Text::ImageSaving, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = FileFlows::saveInPlace(m_document, m_journal, fullColourMethod());
    QApplication::restoreOverrideCursor();
    if (m_progress)
        m_progress->finish();
    if (!error.isEmpty()) {
        showError(error);
        return false;
    }
    setCaption(m_document.params(0).FileName);
    return true;
}

bool MainForm::menuSaveAsClick()
{
    if (m_document.isEmpty() || m_document.isBusy())
        return false;
    stopPlayback();
    if (!m_saveAsForm)
        m_saveAsForm = new SaveAsForm(this);
    SaveAsOperation saveAs(m_document, m_journal);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool built = saveAs.build(fullColourMethod());
    QApplication::restoreOverrideCursor();
    if (!built) {
        showError(tr("Cannot build the GIF: %1").arg(saveAs.error()));
        return false;
    }
    const QString caption = withoutAmpersand(action(QStringLiteral("menuSaveAs"))->text());
    m_saveAsForm->prepare(&saveAs.preview(), m_document.params(0).SamplesPerPixel, caption);
    const int result = m_dialogs->runDialog(*m_saveAsForm);
    const SaveAsOptions chosen = m_saveAsForm->chosenOptions();
    trimWorkingSet();
    if (result != QDialog::Accepted)
        return false;
    // Options changed after the last Apply are what the user chose to write.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool upToDate = saveAs.bringUpToDate(chosen);
    QApplication::restoreOverrideCursor();
    if (!upToDate) {
        showError(tr("Cannot build the GIF: %1").arg(saveAs.error()));
        return false;
    }

    const QString path = m_dialogs->chooseSaveFile(this, caption, tr("Compuserve GIF Image (*.gif)"),
                                                   QStringLiteral("gif"), m_document.params(0).FileName);
    if (path.isEmpty())
        return false;
    if (m_progress)
        m_progress->start(AniProgressForm::Text::ImageSaving, true);
    const SaveAsOperation::Outcome outcome = saveAs.save(path, [] { QCoreApplication::processEvents(); });
    if (m_progress)
        m_progress->finish();
    if (!outcome.error.isEmpty())
        showError(outcome.error);
    if (!outcome.written)
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    setCaption(absolute);
    addRecent(absolute);
    EnableDisableControls();
    m_interfaceForm->Status();
    return true;
}

bool MainForm::menuSaveProjectClick()
{
    if (m_document.isEmpty() || m_document.isBusy())
        return false;
    const QString chosen = m_dialogs->chooseSaveFile(this, withoutAmpersand(action(QStringLiteral("menuSaveProject"))->text()),
                                                     tr("Project File (*.tsproj)"), QStringLiteral("tsproj"), QString());
    if (chosen.isEmpty())
        return false;
    const QString path = FileFlows::projectFileName(chosen);
    m_document.flushCanvasCommit();
    QList<int> frames;
    for (int i = 0; i < m_document.frameCount(); ++i)
        frames.append(i);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = writeProjectFile(m_document, frames, path, path);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        showError(tr("Cannot save the project %1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // The animation itself is not saved by this, so nothing becomes clean,
    // and Save still writes its GIF: the title keeps naming that file.
    showDocumentCaption();
    addRecent(path);
    return true;
}

void MainForm::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (m_container->currentWidget() != m_interfaceForm || m_document.isBusy())
        return;
    // Only a drag that holds something to read gets the copy cursor.
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (data->hasImage() || !FileFlows::acceptedDroppedFiles(paths).isEmpty())
        event->acceptProposedAction();
}

void MainForm::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    QStringList paths;
    // Web addresses are left out, since only a local file has a path to load.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    const bool files = !FileFlows::acceptedDroppedFiles(paths).isEmpty();
    // A picture from another application (a browser, an image editor)
    // comes as image data, perhaps beside a web address.
    QImage picture;
    // Files win over image data: the picture is read only when no dropped file is accepted. Data
    // that does not convert gives a null image, which is refused below.
    if (!files && data->hasImage())
        picture = qvariant_cast<QImage>(data->imageData());
    // Checked again because the page or the busy state may have changed since the drag entered the
    // window.
    if (m_container->currentWidget() != m_interfaceForm || m_document.isBusy() || (!files && picture.isNull()))
        return;
    event->acceptProposedAction();
    // The dialog and the load run once the drop has ended, so the program
    // the files came from is not kept waiting on them.
    QMetaObject::invokeMethod(
        this,
        [this, files, paths, picture] {
            // The lambda holds its own copies, as the event and its data are gone by the time it
            // runs. Both methods repeat the page and busy checks, because either may have changed
            // in between.
            if (files)
                dropFiles(paths);
            else
                dropPicture(picture);
        },
        Qt::QueuedConnection);
}

bool MainForm::dropFiles(const QStringList& paths)
{
    // Not while the open dialog (or any other form) fills the window, nor
    // while a load runs.
    if (m_container->currentWidget() != m_interfaceForm || m_document.isBusy())
        return false;
    const QStringList accepted = FileFlows::acceptedDroppedFiles(paths);
    const QString refused = FileFlows::refusedDropsText(paths);
    if (accepted.isEmpty()) {
        if (!refused.isEmpty())
            showError(refused);
        return false;
    }
    stopPlayback();
    if (!m_document.isEmpty())
        return showDragDrop(accepted, QImage(), refused);
    FrameLoader& loader = m_openDialogForm->loader();
    loader.CancelClicked = false;
    loader.AbortClicked = false;
    if (m_progress)
        m_progress->start(AniProgressForm::Text::ImageLoading, true);
    // Dropped files are added at the end, like Add image, as one step; a
    // file that cannot be read does not keep the others out.
    const FrameLoader::Outcome outcome = loader.loadSkippingUnreadable(FrameLoader::Kind::AddImage, accepted);
    if (m_progress)
        m_progress->finish();
    m_openDialogForm->OpenedFileNames = accepted;
    CloseDlgForm(outcome.cancelled, joinedLines(outcome.error, refused));
    return true;
}

// The counterpart of dropFiles() for a picture without a file: an animation with frames gets the
// dialog, an empty one takes the picture directly.
bool MainForm::dropPicture(const QImage& picture)
{
    if (m_container->currentWidget() != m_interfaceForm || m_document.isBusy() || picture.isNull())
        return false;
    stopPlayback();
    if (!m_document.isEmpty())
        return showDragDrop({}, picture);
    // An empty animation takes the picture at once, as one "Insert" step.
    FrameLoader& loader = m_openDialogForm->loader();
    DropImport import(m_document, m_journal, loader);
    const QString error = import.addPicture(picture, QString());
    // If the picture could not be taken, no frames are added. The empty outcome then stands for
    // "not cancelled", and the error from addPicture() is the one passed on.
    const FrameLoader::Outcome outcome = error.isEmpty() ? import.addFrames(import.allFrames()) : FrameLoader::Outcome{};
    // The picture has no file behind it, so there is nothing for the recent documents.
    m_openDialogForm->OpenedFileNames.clear();
    CloseDlgForm(outcome.cancelled, error.isEmpty() ? outcome.error : error);
    return true;
}

bool MainForm::showDragDrop(const QStringList& files, const QImage& picture, const QString& refused)
{
    if (!m_dragDropForm)
        m_dragDropForm = new DragDropForm(this);
    FrameLoader& loader = m_openDialogForm->loader();
    loader.CancelClicked = false;
    loader.AbortClicked = false;
    loader.ImageCountBeforeAddingNew = m_document.frameCount();
    DropImport import(m_document, m_journal, loader);
    QList<QPair<QImage, QString>> pictures;
    if (!picture.isNull())
        pictures.append({picture, QString()});
    m_dragDropForm->prepare(&import, files, pictures);
    const int result = m_dialogs->runDialog(*m_dragDropForm);
    const FrameLoader::Outcome outcome = m_dragDropForm->outcome();
    const bool replaced = m_dragDropForm->openedAsNew() && result == QDialog::Accepted;
    m_dragDropForm->release();
    if (replaced) {
        m_projectPath.clear();
        loader.ReplacedDocument = true; // read by CloseDlgForm, as after Open animation
    }
    const bool cancelled = result != QDialog::Accepted || outcome.cancelled;
    m_openDialogForm->OpenedFileNames = cancelled ? QStringList() : files;
    CloseDlgForm(cancelled, joinedLines(outcome.error, refused));
    return true;
}

} // namespace tessaly
