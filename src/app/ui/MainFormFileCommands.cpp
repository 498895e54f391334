// Main window: New, Open, Add image, Save, Save As, Save project, dropped
// files and the question about unsaved changes.
#include "app/ui/MainForm.h"

#include "app/DocumentOpening.h"
#include "app/FileFlows.h"
#include "app/ui/AniProgressForm.h"
#include "app/ui/UserDialogs.h"
#include "editor/ui/InterfaceForm.h"
#include "import/FrameLoader.h"
#include "import/ui/OpenDialogForm.h"
#include "output/SaveAsPreview.h"
#include "output/gif/AtomicFile.h"
#include "output/gif/GifReader.h"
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

namespace tessaly {

namespace {

QString withoutAmpersand(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

bool MainForm::PromptSaveChanges()
{
    // A document without frames has nothing a save could write.
    if (m_document.isEmpty() || !FileFlows::documentCountsAsChanged(m_document, m_journal))
        return true;
    switch (m_dialogs->askSaveChanges(this, FileFlows::savePromptText(m_document))) {
    case UserDialogs::Answer::Cancel: return false;
    case UserDialogs::Answer::No: return true;
    case UserDialogs::Answer::Yes:
        // A save that was cancelled or failed must not let the changes go.
        return menuSaveClick();
    }
    return false;
}

bool MainForm::menuCreateNewClick()
{
    if (m_document.isBusy() || !PromptSaveChanges())
        return false;
    stopPlayback();
    // An empty editor; pictures come in through Add image or a drop.
    m_document.clearDocument();
    m_document.flags() = DocumentFlags{};
    m_document.flags().NewAnimation = true;
    m_document.animation() = AnimationSettings{};
    m_journal.clear();
    setCaption(QString());
    EnableDisableControls();
    return true;
}

bool MainForm::menuOpenClick()
{
    stopPlayback();
    if (m_document.isBusy() || !PromptSaveChanges())
        return false;
    ShowOwnOpenDialog(OpenDialogForm::OpenAnimationKind);
    return true;
}

bool MainForm::menuAddImageClick()
{
    stopPlayback();
    if (m_document.isBusy())
        return false;
    ShowOwnOpenDialog(OpenDialogForm::AddImageKind);
    return true;
}

void MainForm::ShowOwnOpenDialog(int kind)
{
    const QString startFolder = m_document.isEmpty() ? QString()
                                                     : QFileInfo(m_document.params(0).FileName).absolutePath();
    m_openDialogForm->prepare(OpenDialogForm::Kind(kind), startFolder);
    m_container->setCurrentWidget(m_openDialogForm);
    setTitleCommandsVisible(false);
    const char* name = kind == OpenDialogForm::OpenAnimationKind ? "menuOpen" : "menuAddImage";
    m_tbItemCaption->setText(withoutAmpersand(action(QLatin1String(name))->text()));
}

void MainForm::showEditor()
{
    m_container->setCurrentWidget(m_interfaceForm);
    setTitleCommandsVisible(true);
}

void MainForm::CloseDlgForm(bool cancelled, const QString& error)
{
    if (!cancelled && !m_document.isEmpty()) {
        for (const QString& path : std::as_const(m_openDialogForm->OpenedFileNames))
            if (QFileInfo(path).isFile())
                m_recent.AddRecentDocuments(path);
    }
    m_openDialogForm->OpenedFileNames.clear();
    showEditor();
    setCaption(m_document.isEmpty() ? QString() : m_document.params(0).FileName);
    EnableDisableControls();
    m_interfaceForm->Status();
    if (!error.isEmpty())
        showError(error);
}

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
    if (!FileFlows::canSaveInPlace(m_document))
        return menuSaveAsClick();
    if (m_progress)
        m_progress->start(AniProgressForm::Text::ImageSaving, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = FileFlows::saveInPlace(m_document, m_journal);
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
    m_document.flushCanvasCommit();
    if (!m_saveAsForm)
        m_saveAsForm = new SaveAsForm(this);
    SaveAsPreview preview;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool built = preview.build(m_document);
    QApplication::restoreOverrideCursor();
    if (!built) {
        showError(tr("Cannot build the GIF: %1").arg(preview.error()));
        return false;
    }
    const QString caption = withoutAmpersand(action(QStringLiteral("menuSaveAs"))->text());
    m_saveAsForm->prepare(&preview, m_document.params(0).SamplesPerPixel, caption);
    const int result = m_dialogs->runDialog(*m_saveAsForm);
    trimWorkingSet();
    if (result != QDialog::Accepted)
        return false;

    const QString path = m_dialogs->chooseSaveFile(this, caption, tr("Compuserve GIF Image (*.gif)"),
                                                   QStringLiteral("gif"), m_document.params(0).FileName);
    if (path.isEmpty())
        return false;
    if (m_progress)
        m_progress->start(AniProgressForm::Text::ImageSaving, true);
    const FileWriteResult written = writeFileAtomically(QFile::encodeName(path).toStdString(), preview.result());
    if (!written.ok()) {
        const QString reason = QString::fromLocal8Bit(written.reason.c_str());
        if (m_progress)
            m_progress->finish();
        showError(tr("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    const int current = m_document.currentIndex();
    setCaption(path);
    m_recent.AddRecentDocuments(QFileInfo(path).absoluteFilePath());
    const bool reloaded = reloadSavedFile(QFileInfo(path).absoluteFilePath());
    if (m_progress)
        m_progress->finish();
    if (reloaded && current >= 0 && current < m_document.frameCount()) {
        m_document.setCurrentIndex(current);
        m_document.setSelection({current}, current);
    }
    EnableDisableControls();
    return true;
}

bool MainForm::reloadSavedFile(const QString& path)
{
    // The document becomes the file just written. Check that it reads before
    // the document is replaced, so that nothing is lost if it does not.
    const gif::GifReadResult check = gif::GifReader().loadFromFile(QFile::encodeName(path).toStdString());
    if (check.error || check.model.frames.empty()) {
        m_document.flags().DocumentModified = false;
        m_journal.clear();
        showError(tr("The animation was saved to %1, but reading it back failed; the editor keeps the animation as it was.")
                      .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    FrameLoader loader(m_document, m_journal);
    loader.serveEvents = [] { QCoreApplication::processEvents(); };
    const FrameLoader::Outcome outcome = loader.load(FrameLoader::Kind::OpenAnimation, {path});
    m_journal.clear();
    m_document.flags().DocumentModified = false;
    if (!outcome.error.isEmpty())
        showError(outcome.error);
    return outcome.error.isEmpty() && !outcome.cancelled;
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
    // The animation itself is not saved by this, so nothing becomes clean.
    setCaption(path);
    m_recent.AddRecentDocuments(path);
    return true;
}

void MainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && m_container->currentWidget() == m_interfaceForm && !m_document.isBusy())
        event->acceptProposedAction();
}

void MainForm::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (dropFiles(paths))
        event->acceptProposedAction();
}

bool MainForm::dropFiles(const QStringList& paths)
{
    // Not while the open dialog (or any other form) fills the window, nor
    // while a load runs.
    if (m_container->currentWidget() != m_interfaceForm || m_document.isBusy())
        return false;
    const QStringList accepted = FileFlows::acceptedDroppedFiles(paths);
    if (accepted.isEmpty())
        return false;
    stopPlayback();
    FrameLoader& loader = m_openDialogForm->loader();
    loader.CancelClicked = false;
    loader.AbortClicked = false;
    if (m_progress)
        m_progress->start(AniProgressForm::Text::ImageLoading, true);
    // Dropped files are added at the end, like Add image, as one step.
    const FrameLoader::Outcome outcome = loader.load(FrameLoader::Kind::AddImage, accepted);
    if (m_progress)
        m_progress->finish();
    m_openDialogForm->OpenedFileNames = accepted;
    CloseDlgForm(outcome.cancelled, outcome.error);
    return true;
}

} // namespace tessaly
