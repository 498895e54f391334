// Opening a project file named at start or by a later start.
#pragma once

#include <QString>

namespace tessaly {

enum class ProjectOpenVariant {
    StartUp, // argument 1 of this process
    Command, // received over the command channel
    Menu,    // chosen with Open project
};

// Replaces the current document with the project at path. Returns an empty
// string on success, otherwise the text to show the user. Reading project
// files is not implemented yet, so for now this reports that and changes
// nothing.
QString OpenProjectDocument(const QString& path, ProjectOpenVariant variant);

} // namespace tessaly
