// Main window: form container, command handling, first show and close.
#include "app/ui/MainForm.h"

#include "app/DocumentOpening.h"
#include "app/EventLog.h"
#include "app/FileFlows.h"
#include "app/RecoveryCopy.h"
#include "app/WorkingFiles.h"
#include "app/ui/AniProgressForm.h"
#include "app/ui/UserDialogs.h"
#include "editor/PlaybackController.h"
#include "editor/ui/EditorStatusBar.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/NoticeBar.h"
#include "editor/ui/ExtDialogsForm.h"
#include "editor/ui/OperationDialogs.h"
#include "generators/ui/MasterBannerForm.h"
#include "import/ui/OpenDialogForm.h"
#include "output/ui/SaveAsForm.h"
#include "platform/ui/RestoreMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

namespace tessaly {

namespace {

// How often a long load serves the event loop after its first frame.
constexpr qint64 kLoadServeIntervalMs = 30;

} // namespace

MainForm::MainForm(QString userDataFolder, QString startupProject, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(std::make_unique<UserDialogs>())
    , m_userDataFolder(std::move(userDataFolder))
    , m_startupProject(std::move(startupProject))
    , m_settings(m_userDataFolder)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("Lumatrix Tessaly"));
    setAcceptDrops(true);

    m_container = new QStackedWidget(this);
    m_container->setObjectName(QStringLiteral("FormContainer"));
    InitUndoRedo();
    connectFrameProgress();
    registerCommands();
    m_interfaceForm = new InterfaceForm(m_document, m_journal, m_container, &m_commands);
    m_openDialogForm = new OpenDialogForm(m_document, m_journal, m_container);
    m_masterBannerForm = new MasterBannerForm(m_container);
    m_container->addWidget(m_interfaceForm);
    m_container->addWidget(m_openDialogForm);
    m_container->addWidget(m_masterBannerForm);
    m_container->setCurrentWidget(m_interfaceForm);
    setCentralWidget(m_container);
    connect(m_openDialogForm, &OpenDialogForm::finished, this, &MainForm::CloseDlgForm);
    connectBannerMaster();
    m_openDialogForm->loader().notice = [this](const QString& text) { showNotice(text); };
    m_openDialogForm->showProgress = [this](bool visible) {
        if (!m_progress)
            return;
        if (visible)
            m_progress->start(AniProgressForm::Text::ImageLoading, false);
        else
            m_progress->finish();
    };
    // The strip and the canvas fill while an opened animation loads; the
    // dialog's load ends by closing the page anyway (CloseDlgForm).
    m_openDialogForm->showDocument = [this] { m_container->setCurrentWidget(m_interfaceForm); };
    m_openDialogForm->setProgress = [this](int percent) {
        if (m_progress)
            m_progress->setProgress(percent);
    };

    buildMenus();
    setupStartPanel();
    installKeyTable();
    // Every change of the frame count shows in what can be used.
    connect(&m_document, &AnimationDocument::frameInserted, this, &MainForm::EnableDisableControls);
    connect(&m_document, &AnimationDocument::frameRemoved, this, &MainForm::EnableDisableControls);
    connect(&m_document, &AnimationDocument::cleared, this, &MainForm::EnableDisableControls);
    connect(&m_document, &AnimationDocument::busyChanged, this, &MainForm::EnableDisableControls);
    // Whatever replaces or empties the document ends its tie to a project.
    // An Open animation in the dialog empties the document while its frames
    // arrive and puts it back when it does not take; the tie ends only when
    // the open took (CloseDlgForm).
    connect(&m_document, &AnimationDocument::cleared, this, [this] {
        if (!m_openDialogForm->isLoading())
            m_projectPath.clear();
    });
    EnableDisableControls();

    const QScreen* screen = this->screen();
    setMinimumSize(minimumSizeForScreenHeight(screen ? screen->size().height() : 0));
}

MainForm::~MainForm()
{
    // The forms hold references to the document and the journal, which are
    // members and would otherwise go before the base class deletes them.
    const QList<QWidget*> forms = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(forms);
}

void MainForm::setUserDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void MainForm::setProgressForm(AniProgressForm* form)
{
    m_progress = form;
    if (!m_progress)
        return;
    // Escape cancels whatever load is running; the load removes its frames.
    m_progress->onCancel = [this] {
        m_openDialogForm->loader().CancelClicked = true;
        m_frameCancelRequested = true;
    };
}

void MainForm::setSaveAsForm(SaveAsForm* form)
{
    m_saveAsForm = form;
}

void MainForm::setDragDropForm(DragDropForm* form)
{
    m_dragDropForm = form;
}

void MainForm::setOperationForms(ExtDialogsForm* dialog, InfoForm* question)
{
    m_interfaceForm->operationDialogs().setForms(dialog, question);
    // What the dialog's command changed decides which commands are available.
    if (dialog)
        connect(dialog, &ExtDialogsForm::closed, this, &MainForm::EnableDisableControls);
}

void MainForm::InitUndoRedo()
{
    m_journal.attach(&m_document);
    if (!m_userDataFolder.isEmpty())
        m_journal.snapshots().setFolder(QDir(m_userDataFolder).filePath(QStringLiteral("UndoRedo")));
    m_journal.clear();
    connect(&m_journal, &UndoJournal::recordingFailed, this, &MainForm::showError);
}

bool MainForm::btnUndoClick()
{
    return runCommandById(CommandId::Undo);
}

bool MainForm::btnRedoClick()
{
    return runCommandById(CommandId::Redo);
}

QSize MainForm::minimumSizeForScreenHeight(int screenHeight)
{
    return QSize(1159, screenHeight <= 800 ? 730 : 760);
}

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the window is on screen, so that a message about the start-up
    // project appears over it.
    QTimer::singleShot(0, this, &MainForm::firstShow);
}

void MainForm::firstShow()
{
    if (!m_userDataFolder.isEmpty())
        QDir().mkpath(m_userDataFolder);
    readSettings();
    const bool restored = offerRecoveryCopy();
    if (m_recovery)
        m_recovery->setWatching(true);
    // With the restored work in the editor the file named at start is a
    // replacement like any other: the save question comes first.
    if (!m_startupProject.isEmpty() && (!restored || PromptSaveChanges())) {
        closeOtherVisibleForms();
        RestoreMainWindow(this);
        openFile(ResolveReceivedPath(m_startupProject, QDir::currentPath()), ProjectOpenVariant::StartUp);
    }
    // Test seam for runs of the real program: one command by id, run as a
    // menu entry runs it, once the start-up file is in.
    const QString testCommand = qEnvironmentVariable("TESSALY_TEST_RUN_COMMAND");
    if (!testCommand.isEmpty() && runCommandById(testCommand))
        AppendEventLogLine(QStringLiteral("ran ") + testCommand);
    AppendEventLogLine(QStringLiteral("ready"));
}

void MainForm::keepRecoveryCopy()
{
    const QString path = RecoveryCopy::pathIn(m_userDataFolder);
    if (path.isEmpty())
        return;
    m_recovery = std::make_unique<RecoveryCopy>(path, m_document, [this] {
        return FileFlows::documentCountsAsChanged(m_document, m_journal);
    });
    // Until the first show has settled what an earlier run left.
    m_recovery->setWatching(false);
    connect(m_recovery.get(), &RecoveryCopy::writeFailed, this, [this](const QString& error) {
        showError(tr("The recovery copy of the animation could not be written: %1").arg(error));
    });
}

bool MainForm::offerRecoveryCopy()
{
    if (!m_recovery)
        return false;
    const std::optional<RecoveryCopy::Found> found = m_recovery->find();
    if (!found)
        return false;
    if (!m_dialogs->askRestoreRecovery(this, RecoveryCopy::questionText(*found))) {
        m_recovery->remove();
        return false;
    }
    showEditor();
    const QString error = m_recovery->restoreInto(m_journal);
    if (!error.isEmpty()) {
        // The copy stays for another try; the editor starts empty.
        showError(error);
        return false;
    }
    m_projectPath.clear();
    // Save must ask where: the file frame 0 names holds the work as it was
    // before the changes that the copy kept, and may have changed since.
    m_damagedFile = m_document.params(0).FileName;
    showDocumentCaption();
    EnableDisableControls();
    AppendEventLogLine(QStringLiteral("restored %1").arg(m_document.frameCount()));
    return true;
}

void MainForm::closeForTermination()
{
    m_terminating = true;
    if (m_openDialogForm->isLoading() || m_container->currentWidget() == m_openDialogForm)
        m_openDialogForm->cancel();
    if (m_container->currentWidget() != m_interfaceForm)
        showEditor();
    // A load that is still unwinding refuses the close; it is tried again.
    if (!close())
        QTimer::singleShot(50, this, &MainForm::closeForTermination);
}

void MainForm::handleFileCommand(const FileCommand& command)
{
    switch (command.kind) {
    case FileCommandKind::Raise:
        RestoreMainWindow(this);
        AppendEventLogLine(QStringLiteral("raise"));
        break;
    case FileCommandKind::Open: {
        closeOtherVisibleForms();
        const QString path = ResolveReceivedPath(command.path, QDir::currentPath());
        RestoreMainWindow(this);
        // The changes in the editor are asked about first; Cancel keeps them
        // and drops the file. A load that is running is replaced anyway.
        if (!m_document.isBusy() && !PromptSaveChanges()) {
            AppendEventLogLine(QStringLiteral("kept ") + path);
            break;
        }
        openFile(path, ProjectOpenVariant::Command);
        RestoreMainWindow(this);
        AppendEventLogLine(QStringLiteral("open ") + path);
        break;
    }
    }
}

void MainForm::openFile(const QString& path, ProjectOpenVariant variant)
{
    if (m_document.isBusy()) {
        // Sent while another file loads: that load is cancelled (the new file
        // would replace it anyway) and this one opens when it has unwound.
        m_pendingPath = path;
        m_pendingVariant = variant;
        return;
    }
    showEditor();
    OpenOptions options;
    // The window keeps painting and answering while a long file loads; the
    // document refuses other commands until it is done.
    // The first frame is shown at once; after it the frames arrive in
    // batches of about a screen refresh, so that painting the growing strip
    // does not cost more than loading it.
    QElapsedTimer sinceServed;
    QElapsedTimer sinceOpened;
    sinceOpened.start();
    options.serveEvents = [this, &sinceServed, &sinceOpened] {
        if (sinceServed.isValid() && sinceServed.elapsed() < kLoadServeIntervalMs)
            return;
        QCoreApplication::processEvents();
        if (!sinceServed.isValid() && !m_document.isEmpty())
            AppendEventLogLine(QStringLiteral("first frame shown after %1 ms").arg(sinceOpened.elapsed()));
        sinceServed.start();
    };
    options.cancelRequested = [this] { return m_closing || !m_pendingPath.isEmpty(); };
    options.notice = [this](const QString& text) { showNotice(text); };
    // The load empties the document while its frames arrive; one that does
    // not take puts the animation back, and with it its project.
    const QString projectBefore = m_projectPath;
    bool replaced = false;
    m_noticeArrived = false;
    const QString error = OpenDocumentFile(m_document, m_journal, path, variant, options, &replaced);
    if (!replaced)
        m_projectPath = projectBefore;
    takeLoadNotices(replaced);
    if (!error.isEmpty()) {
        showError(error);
    } else if (replaced && !m_document.isEmpty()) {
        addRecent(path);
        if (opensAsProject(path))
            m_projectPath = QFileInfo(path).absoluteFilePath();
    }
    setCaption(FileFlows::documentFile(m_document, m_projectPath));
    EnableDisableControls();
    if (!m_pendingPath.isEmpty() && !m_closing) {
        const QString next = std::exchange(m_pendingPath, QString());
        const ProjectOpenVariant nextVariant = m_pendingVariant;
        QTimer::singleShot(0, this, [this, next, nextVariant] { openFile(next, nextVariant); });
    }
}

void MainForm::closeOtherVisibleForms()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window != this && window->isVisible() && window->objectName() != QLatin1String("MainForm"))
            window->close();
    }
}

void MainForm::showError(const QString& text)
{
    m_dialogs->showError(this, text);
}

void MainForm::showNotice(const QString& text)
{
    // Not a message box, so that neither a user nor a script has to answer it.
    m_interfaceForm->noticeBar()->addNotice(text);
    m_noticeArrived = true;
}

void MainForm::takeLoadNotices(bool firstFrameLoaded)
{
    if (firstFrameLoaded && !m_document.isEmpty())
        m_damagedFile = m_noticeArrived ? m_document.params(0).FileName : QString();
    m_noticeArrived = false;
}

void MainForm::stopPlayback()
{
    m_interfaceForm->playback().stop();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // A load the open dialog started (its page or, for an animation, the
    // editor in view) is cancelled; the application keeps running.
    if (m_openDialogForm->isLoading()) {
        m_openDialogForm->cancel();
        event->ignore();
        return;
    }
    // The open dialog or the banner master in the container: back to the
    // editor, the application keeps running.
    if (m_container->currentWidget() != m_interfaceForm) {
        if (m_container->currentWidget() == m_openDialogForm)
            m_openDialogForm->cancel();
        showEditor();
        setCaption(FileFlows::documentFile(m_document, m_projectPath));
        event->ignore();
        return;
    }
    if (m_document.isBusy()) {
        // A file is still loading: stop it first; the close can follow.
        m_closing = true;
        event->ignore();
        return;
    }
    // Ended by a signal, nobody is there to answer: unsaved work goes to
    // the recovery copy instead of a question.
    if (!m_terminating && !PromptSaveChanges()) {
        event->ignore();
        return;
    }
    m_closing = true;
    stopPlayback();
    if (m_recovery) {
        if (m_terminating) {
            m_document.flushCanvasCommit();
            const QString error = m_recovery->update();
            if (!error.isEmpty())
                qWarning("Could not write the recovery copy: %s", qPrintable(error));
        } else {
            m_recovery->remove();
        }
        // Emptying the document below must not touch the copy.
        m_recovery.reset();
    }
    m_document.clearDocument();
    m_journal.clear();
    const QStringList left = CleanUpWorkingFiles(m_userDataFolder);
    for (const QString& path : left)
        qWarning("Could not remove the working file %s", qPrintable(path));
    writeSettings();
    event->accept();
}

} // namespace tessaly
