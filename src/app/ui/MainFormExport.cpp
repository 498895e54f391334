// Main window: Import video, Export to AVI / SWF, Export all / selected
// frames. The operations are in generators/VideoImport, output/FrameExport
// and output/VideoExport; here the questions, the wait and the messages.
#include "app/ui/MainForm.h"

#include "app/FileFlows.h"
#include "app/ui/UserDialogs.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "generators/ui/ImportVideoForm.h"
#include "output/FrameExport.h"
#include "output/VideoExport.h"
#include "platform/WorkingSet.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace tessaly {

namespace {

// text() returns a copy, so taking out the mnemonic mark leaves the menu entry as it is: "&Open"
// becomes "Open" for a dialog title. A null action gives an empty caption.
QString captionOf(QAction* action)
{
    return action ? action->text().remove(QLatin1Char('&')) : QString();
}

} // namespace

void MainForm::setImportVideoForm(ImportVideoForm* form)
{
    m_importVideoForm = form;
}

// Returns true only when the dialog was accepted, which is taken to mean that the clip has
// replaced the document.
bool MainForm::menuImportVideoClick()
{
    stopPlayback();
    // The busy test comes first, so no question appears while the document is in use. A cancelled
    // question or a save that failed ends the import before a file is chosen.
    if (m_document.isBusy() || !PromptSaveChanges())
        return false;
    const QString path = m_dialogs->chooseOpenFile(this, captionOf(action(QStringLiteral("menuImportVideo"))),
                                                   videoImportFilter());
    if (path.isEmpty())
        return false;
    // The dialog is reused after its first use, so the title, target and error reporter are set
    // again on each run.
    if (!m_importVideoForm)
        m_importVideoForm = new ImportVideoForm(this);
    ImportVideoForm& form = *m_importVideoForm;
    form.setWindowTitle(captionOf(action(QStringLiteral("menuImportVideo"))));
    form.setTarget(&m_document, &m_journal);
    // Errors are shown with the dialog as parent, not the main window, since the dialog is what
    // the user has in front of them.
    form.setErrorReporter([this](const QString& text) { m_dialogs->showError(m_importVideoForm, text); });
    // A clip that cannot be read is reported and the dialog still opens,
    // idle, as the user may look at what it says.
    form.openClip(path);
    const bool replaced = m_dialogs->runDialog(form) == QDialog::Accepted;
    if (replaced) {
        // The new frames belong to no project or file, so the old project path must not remain as
        // a place to save to, and the caption is emptied.
        m_projectPath.clear();
        showEditor();
        setCaption(QString());
        m_interfaceForm->Status();
        trimWorkingSet();
    }
    EnableDisableControls();
    return replaced;
}

bool MainForm::menuExportFramesClick(bool selectedOnly)
{
    stopPlayback();
    if (m_document.isBusy() || m_document.isEmpty())
        return false;
    // Pending canvas work is committed before the frames are read, so the pictures include the
    // latest edit.
    m_document.flushCanvasCommit();
    const char* name = selectedOnly ? "menuExportSelectedFrames" : "menuExportAllFrames";
    // An index of 0 is replaced by 2 before the dialog gets it; other indexes pass unchanged.
    int type = pictureExportIndex(m_exportPictureExtension);
    if (type == 0)
        type = 2;
    const QString chosen = m_dialogs->chooseTypedSaveFile(this, captionOf(action(QLatin1String(name))),
                                                          pictureExportFilter(), type, m_exportFolder);
    if (chosen.isEmpty())
        return false;
    // The folder and the extension are remembered before anything is written, so the next export
    // starts from them even if this one fails.
    m_exportFolder = QFileInfo(chosen).absolutePath();
    const QString extension = pictureExportChosenExtension(chosen, type);
    m_exportPictureExtension = extension;
    QList<int> frames;
    if (selectedOnly) {
        frames = m_document.selectedIndexes();
        // The selection is put into frame order first: indexes 4, 1, 3 are exported as 1, 3, 4.
        std::sort(frames.begin(), frames.end());
    } else {
        for (int i = 0; i < m_document.frameCount(); ++i)
            frames.append(i);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PictureExportResult result =
        exportFramePictures(m_document, frames, pictureExportBaseName(chosen, extension), extension);
    // Override cursors form a stack, so each set needs one restore. It comes before the error box,
    // which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    trimWorkingSet();
    if (!result.error.isEmpty()) {
        showError(result.error);
        return false;
    }
    return true;
}

bool MainForm::menuExportVideoClick(bool avi)
{
    stopPlayback();
    if (m_document.isBusy() || m_document.isEmpty())
        return false;
    m_document.flushCanvasCommit();
    const QString caption = captionOf(action(QLatin1String(avi ? "menuExportAVI" : "menuExportSWF")));
    // No value means the question was cancelled. An empty string is a valid answer and skips the
    // sound file test below.
    const std::optional<QString> audio = m_interfaceForm->operationDialogs().askVideoExport(caption, avi);
    if (!audio)
        return false;
    const QString filter = avi ? tr("Video for Windows (AVI) (*.avi)") : tr("Shockwave Flash (SWF) (*.swf)");
    // Only the AVI name is kept between exports; SWF starts without a suggestion.
    const QString suggested = avi ? m_exportAviName : QString();
    const QString path = m_dialogs->chooseSaveFile(this, caption, filter, avi ? QStringLiteral("avi")
                                                                              : QStringLiteral("swf"), suggested);
    if (path.isEmpty())
        return false;
    if (avi)
        m_exportAviName = path;
    // A named sound file must exist before the encoder starts. The AVI name is already remembered
    // by then, so a retry suggests it again.
    if (!audio->isEmpty() && !QFileInfo(*audio).isFile()) {
        showError(tr("File open error:") + QLatin1Char(' ') + *audio);
        return false;
    }

    // The encoder runs on a thread of its own; the document stays busy (no
    // command can change it) and the editor disabled until it ends.
    const VideoExportJob job = makeVideoExportJob(m_document, {avi ? VideoExportKind::Avi : VideoExportKind::Swf,
                                                                path, *audio});
    // Written by the encoder thread through a reference and read here only after wait() has
    // returned, so it needs no lock. Like the job, it has to outlive the thread.
    QString error;
    {
        AnimationDocument::BulkOperation busy(m_document);
        m_interfaceForm->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QEventLoop wait;
        QThread* encoder = QThread::create([&job, &error] { error = runVideoExport(job); });
        // The signal is emitted on the encoder's thread. Queued, the quit is handled by this
        // thread's event loop, so an encoder that ends before exec() starts still ends the wait; a
        // direct quit at that moment would be lost.
        connect(encoder, &QThread::finished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
        encoder->start();
        wait.exec();
        // finished is emitted shortly before the thread has really ended, and deleting a QThread
        // that still runs is fatal, so it is joined first.
        encoder->wait();
        delete encoder;
        QApplication::restoreOverrideCursor();
        m_interfaceForm->setEnabled(true);
    }
    // Stands after the block on purpose: the bulk operation has ended there, so the controls are
    // set for a document this export no longer holds busy.
    EnableDisableControls();
    if (!error.isEmpty()) {
        showError(error);
        return false;
    }
    m_dialogs->showInformation(this, tr("Finished!"));
    return true;
}

} // namespace tessaly
