// The desktop's side of the program: the launcher entry (tessaly.desktop),
// the project file type (application/x-tessaly-project, "*.tsproj") and the
// command that makes the program the user's default for projects and GIFs
// through xdg-mime. The files themselves are in desktop/ and installed by
// `cmake --install`.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

namespace tessaly {

class CommandRegistry;

inline constexpr const char* kDesktopEntryName = "tessaly.desktop";
inline constexpr const char* kProjectMimeType = "application/x-tessaly-project";

// The types the program opens by default once associated.
QStringList associatedMimeTypes();

// The arguments of `xdg-mime` that make the launcher entry the current
// user's default for associatedMimeTypes().
QStringList associationArguments();

// Runs a program with an argument list (never through a shell) and returns
// an error text, empty on success.
using ProgramRunner = std::function<QString(const QString& program, const QStringList& arguments)>;
QString runProgram(const QString& program, const QStringList& arguments);

class DesktopIntegration {
    Q_DECLARE_TR_FUNCTIONS(DesktopIntegration)

public:
    // Finds xdg-mime on the PATH and runs it with associationArguments().
    static QString associateProjectFiles(const ProgramRunner& run = runProgram);
};

// "Associate project files" (desktop.associateFiles).
void addDesktopCommands(CommandRegistry& registry);

} // namespace tessaly
