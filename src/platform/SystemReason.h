// Why a file operation failed, in the interface language: the reasons users
// meet most (no such file, permission denied, disk full, ...) have texts of
// their own; any other keeps the system's words. Every message that passes a
// reason on takes it from here.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tessaly {

struct FileWriteResult;

class SystemReason {
    Q_DECLARE_TR_FUNCTIONS(SystemReason)

public:
    // The reason for an errno value.
    static QString ofError(int error);
    // A reason the system already put in words (strerror(), a QFile's
    // errorString()): the interface language's text when it is one of the
    // common ones, else the words as they are.
    static QString ofText(const QString& text);
    // Why writing `path` failed. "No such file" for a folder that exists
    // would mislead (a virtual file system such as /proc takes no new
    // files): it says so instead.
    static QString ofWrite(const FileWriteResult& result, const QString& path);
};

} // namespace tessaly
