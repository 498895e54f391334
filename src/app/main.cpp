// Start-up: decide the single-instance role, then either hand the command
// line to the running editor and exit, or create the windows in their order
// and run the editor.
#include "app/UserDataFolder.h"
#include "app/ui/ApplicationForms.h"
#include "app/ui/MainForm.h"
#include "app/ui/TessalyApplication.h"
#include "platform/CommandChannel.h"
#include "platform/CommandMessage.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// The later start has no window; what it has to say goes to the terminal.
void printProblem(const char* text)
{
    std::fprintf(stderr, "tessaly: %s\n", qPrintable(QCoreApplication::translate("main", text)));
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tessaly;

    TessalyApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lumatrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));

    // argv after QApplication has taken its own options out of it.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));

    SingleInstance instance(SingleInstance::defaultRuntimeFolder(), QCoreApplication::applicationFilePath());
    switch (instance.start()) {
    case StartRole::SameExecutableRunning:
        // A second start of this same executable hands its file to the
        // running editor as a copy at another path does (a file manager's
        // "Open with" starts exactly this); without one it only raises the
        // window.
    case StartRole::OtherPathRunning: {
        const QString text = BuildCommandText(arguments, QDir::currentPath());
        const QByteArray message = EncodeCommandText(text);
        if (message.size() > kMaxCommandMessageBytes) {
            printProblem(QT_TRANSLATE_NOOP("main", "the command line is too long to hand to the running editor"));
            return 1;
        }
        if (!instance.send(message)) {
            printProblem(QT_TRANSLATE_NOOP("main", "the running editor does not answer"));
            return 1;
        }
        return 0;
    }
    case StartRole::FirstInstance:
    case StartRole::Standalone:
        break;
    }

    ApplicationForms forms = CreateApplicationForms(UserDataFolder(), arguments.value(0));
    forms.mainForm->keepSettings();
    forms.mainForm->keepRecoveryCopy();
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, forms.mainForm.get(),
                     &MainForm::closeForTermination);
    if (CommandServer* server = instance.server()) {
        QObject::connect(server, &CommandServer::commandReceived, forms.mainForm.get(),
                         &MainForm::handleFileCommand);
        QObject::connect(server, &CommandServer::messageRejected, [](const QString& reason) {
            qWarning("Dropped a command message: %s", qPrintable(reason));
        });
    }
    forms.mainForm->show();
    return app.exec();
}
