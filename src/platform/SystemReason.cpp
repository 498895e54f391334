// The common errno reasons and their texts.
#include "platform/SystemReason.h"

#include "output/gif/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>

namespace tessaly {

namespace {

// Turns a failed file operation into a sentence for the user, from an errno value, from words the
// system already produced, or from a write result. The three public lookups search one table of
// common errors and translate the text they find there. When nothing matches, each falls back to
// the words it was given or to those of the C library.
struct KnownReason {
    int error;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction; the translation happens at lookup through
// tr(), so the context here must stay the class name. Raise the array size with each new entry.
const std::array<KnownReason, 13> kKnown = {{
    {ENOENT, QT_TRANSLATE_NOOP("SystemReason", "there is no such file or folder")},
    {EACCES, QT_TRANSLATE_NOOP("SystemReason", "permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("SystemReason", "the operation is not permitted")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemReason", "there is no space left on the disk")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemReason", "the disk quota is used up")},
    {EROFS, QT_TRANSLATE_NOOP("SystemReason", "the file system is read-only")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemReason", "it is a folder")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemReason", "a part of the path is not a folder")},
    {EEXIST, QT_TRANSLATE_NOOP("SystemReason", "the file already exists")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemReason", "the file name is too long")},
    {EIO, QT_TRANSLATE_NOOP("SystemReason", "an input/output error occurred")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemReason", "too many files are open")},
    {EBUSY, QT_TRANSLATE_NOOP("SystemReason", "the file is in use")},
}};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString SystemReason::ofError(int error)
{
    for (const KnownReason& known : kKnown)
        if (known.error == error)
            return tr(known.text);
    return systemText(error);
}

// Works backwards: it words each known error as the system would and compares, ignoring case. Only
// a whole-text match counts, so a reason with a path around it comes back unchanged.
QString SystemReason::ofText(const QString& text)
{
    // Qt words some reasons itself (and may translate them); the C library
    // words the rest.
    for (const KnownReason& known : kKnown)
        if (text.compare(systemText(known.error), Qt::CaseInsensitive) == 0
            || text.compare(qt_error_string(known.error), Qt::CaseInsensitive) == 0)
            return tr(known.text);
    return text;
}

QString SystemReason::ofWrite(const FileWriteResult& result, const QString& path)
{
    if (result.ok())
        return {};
    // ENOENT with an existing parent folder gets its own text; if the folder is missing too, the
    // table's wording applies.
    if (result.error == ENOENT) {
        const QFileInfo folder(QFileInfo(path).absolutePath());
        if (folder.isDir())
            return tr("the folder %1 does not take new files").arg(QDir::toNativeSeparators(folder.filePath()));
    }
    for (const KnownReason& known : kKnown)
        if (known.error == result.error)
            return tr(known.text);
    return QString::fromLocal8Bit(result.reason.c_str());
}

} // namespace tessaly
