// Main window: form container, command handling, first show and close.
#include "app/ui/MainForm.h"

#include "app/DocumentOpening.h"
#include "app/EventLog.h"
#include "app/WorkingFiles.h"
#include "editor/ui/InterfaceForm.h"
#include "generators/ui/MasterBannerForm.h"
#include "import/ui/OpenDialogForm.h"
#include "platform/ui/RestoreMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

namespace tessaly {

MainForm::MainForm(QString userDataFolder, QString startupProject, QWidget* parent)
    : QMainWindow(parent)
    , m_userDataFolder(std::move(userDataFolder))
    , m_startupProject(std::move(startupProject))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("Lumatrix Tessaly"));

    m_container = new QStackedWidget(this);
    m_container->setObjectName(QStringLiteral("FormContainer"));
    InitUndoRedo();
    m_interfaceForm = new InterfaceForm(m_document, m_journal, m_container);
    m_openDialogForm = new OpenDialogForm(m_container);
    m_masterBannerForm = new MasterBannerForm(m_container);
    m_container->addWidget(m_interfaceForm);
    m_container->addWidget(m_openDialogForm);
    m_container->addWidget(m_masterBannerForm);
    m_container->setCurrentWidget(m_interfaceForm);
    setCentralWidget(m_container);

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

void MainForm::InitUndoRedo()
{
    // The journal starts empty; its working folder and snapshots come with
    // the full journal.
    m_journal.clear();
    m_journal.UndoSuppressed = false;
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
    if (!m_startupProject.isEmpty()) {
        closeOtherVisibleForms();
        RestoreMainWindow(this);
        openFile(ResolveReceivedPath(m_startupProject, QDir::currentPath()), ProjectOpenVariant::StartUp);
    }
    AppendEventLogLine(QStringLiteral("ready"));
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
    m_container->setCurrentWidget(m_interfaceForm);
    OpenOptions options;
    // The window keeps painting and answering while a long file loads; the
    // document refuses other commands until it is done.
    options.serveEvents = [] { QCoreApplication::processEvents(); };
    options.cancelRequested = [this] { return m_closing || !m_pendingPath.isEmpty(); };
    const QString error = OpenDocumentFile(m_document, m_journal, path, variant, options);
    if (!error.isEmpty())
        showError(error);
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
    // Not exec(): the event loop must keep serving the command channel while
    // the message is on screen.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Lumatrix Tessaly"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("ProjectOpenMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    const QStringList left = CleanUpWorkingFiles(m_userDataFolder);
    for (const QString& path : left)
        qWarning("Could not remove the working file %s", qPrintable(path));
    event->accept();
}

} // namespace tessaly
