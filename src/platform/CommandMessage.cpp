// Encoding and validation of command-channel messages.
#include "platform/CommandMessage.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

// Writes the low byte of each UTF-16 unit before the high one, whatever the machine's own byte
// order, then two zero bytes. "e" becomes 65 00 00 00 in hex: four bytes, the shortest message
// ParseCommandMessage lets through.
QByteArray EncodeCommandText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    bytes.append('\0');
    bytes.append('\0');
    return bytes;
}

QString BuildCommandText(const QStringList& arguments, const QString& currentFolder)
{
    if (arguments.isEmpty())
        return QStringLiteral("e");
    const QDir base(currentFolder);
    QStringList absolute;
    absolute.reserve(arguments.size());
    // An argument that is already absolute ignores base, and cleanPath works on the text alone,
    // without looking at the disk. With currentFolder "/home/u", the argument "a/../b.gif" becomes
    // "/home/u/b.gif" and the finished text "o/home/u/b.gif".
    for (const QString& argument : arguments)
        absolute.append(QDir::cleanPath(base.absoluteFilePath(argument)));
    return QStringLiteral("o") + absolute.join(QLatin1Char(' '));
}

namespace {

std::optional<FileCommand> reject(QString* whyRejected, const char* reason)
{
    if (whyRejected)
        *whyRejected = QString::fromLatin1(reason);
    return std::nullopt;
}

} // namespace

std::optional<FileCommand> ParseCommandMessage(QByteArrayView bytes, QString* whyRejected)
{
    if (bytes.size() > kMaxCommandMessageBytes)
        return reject(whyRejected, "message too large");
    if (bytes.size() % 2 != 0)
        return reject(whyRejected, "odd byte count");
    if (bytes.size() < 4) // at least one character and the terminator
        return reject(whyRejected, "message too short");

    const qsizetype units = bytes.size() / 2;
    // Relies on the even byte count checked above. The quint8 casts keep a byte of 0x80 or more
    // from being sign-extended over the other half: the bytes 3D D8 give 0xD83D.
    auto unitAt = [&](qsizetype i) {
        return char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8));
    };
    if (unitAt(units - 1) != 0)
        return reject(whyRejected, "missing terminator");
    QString text;
    text.reserve(units - 1);
    for (qsizetype i = 0; i < units - 1; ++i) {
        const char16_t u = unitAt(i);
        if (u == 0)
            return reject(whyRejected, "null character before the terminator");
        // Surrogates must come in high-low pairs; a lone half is not text.
        if (QChar::isHighSurrogate(u)) {
            // The bound stops the search for a low half before the terminator. When a pair is
            // found, the ++i below consumes its second half, so the loop never meets that half as
            // a lone one.
            if (i + 1 >= units - 1 || !QChar::isLowSurrogate(unitAt(i + 1)))
                return reject(whyRejected, "invalid UTF-16");
            text.append(QChar(u));
            text.append(QChar(unitAt(++i)));
            continue;
        }
        if (QChar::isLowSurrogate(u))
            return reject(whyRejected, "invalid UTF-16");
        text.append(QChar(u));
    }

    // The text cannot be empty here: at least two units arrived, and each one before the
    // terminator was either appended or refused.
    const QChar command = text.front();
    if (command == QLatin1Char('e')) {
        if (text.size() != 1)
            return reject(whyRejected, "text after the raise command");
        return FileCommand{FileCommandKind::Raise, {}};
    }
    if (command == QLatin1Char('o')) {
        if (text.size() == 1)
            return reject(whyRejected, "open command without a path");
        // Everything after "o" is taken as one path, spaces included.
        return FileCommand{FileCommandKind::Open, text.mid(1)};
    }
    return reject(whyRejected, "unknown command");
}

QString ResolveReceivedPath(const QString& path, const QString& currentFolder)
{
    const QString absolute = QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
}

} // namespace tessaly
