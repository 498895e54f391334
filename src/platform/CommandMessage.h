// The command message that a later start hands to the running instance:
// UTF-16LE text with one terminating null, "e" (raise the window) or "o"
// followed directly by a path (open it). Encoding, strict parsing and path
// resolution are pure functions so that the channel and the tests share them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Upper bound for one received message, terminator included. A path of the
// longest length Linux accepts (4096 bytes) fits many times over; anything
// larger is not a command line a start would send.
inline constexpr qsizetype kMaxCommandMessageBytes = 64 * 1024;

enum class FileCommandKind { Raise, Open };

struct FileCommand {
    FileCommandKind kind = FileCommandKind::Raise;
    QString path; // only for Open; never empty then

    friend bool operator==(const FileCommand&, const FileCommand&) = default;
};

// UTF-16LE bytes of text followed by one null character: (length + 1) * 2 bytes.
QByteArray EncodeCommandText(const QString& text);

// The text a start sends from its own command line: "e" without arguments,
// otherwise "o" + the arguments joined by single spaces. Each argument is first
// made absolute against currentFolder, because the receiver's current folder
// is not the sender's.
QString BuildCommandText(const QStringList& arguments, const QString& currentFolder);

// Decodes and validates one received message. Returns nothing (and a reason
// in whyRejected) for a message that is too large, has an odd byte count,
// lacks the terminator or holds a null before it, is not valid UTF-16, names
// an unknown command, carries text after "e", or is "o" with an empty path.
std::optional<FileCommand> ParseCommandMessage(QByteArrayView bytes, QString* whyRejected = nullptr);

// What the receiver opens for the text after "o": made absolute against its
// own current folder, with symbolic links and "."/".." resolved when the file
// exists; a path that does not exist keeps its spelling (cleaned).
QString ResolveReceivedPath(const QString& path, const QString& currentFolder);

} // namespace tessaly
