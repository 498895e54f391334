// Reading and writing the settings files.
#include "app/SettingsFiles.h"

#include "app/EventLog.h"
#include "output/gif/AtomicFile.h"
#include "platform/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

// Turns settings files into checked values and back. Reading goes from readSmallFile, which limits
// the size, to parseIni or parseRecentList; for the options, OptionReader then lays accepted
// values over a set of defaults. Problems are collected as text lines beside the result, so a bad
// value costs no more than itself, and logSettingsProblems reports them. Writing builds the
// complete bytes first and hands them to writeBytes, where an empty return means success.
constexpr int kMaxPathLength = 4096;
// 262144 bytes. Fourteen paths of the greatest length, at up to 3 UTF-8 bytes per UTF-16 unit and
// with their line breaks, take 14 * 12289 = 172046 bytes and still fit.
constexpr qint64 kMaxRecentFileBytes = 256 * 1024;

bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        // Line feed, carriage return and tab are in Other_Control. The Unicode line and paragraph
        // separators have categories of their own and must be named too.
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

// Strict UTF-8: a file with bytes that are not text is not taken.
std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts when its result becomes a QString, so the text must be stored before
    // hasError() is asked.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const FileWriteResult result = writeFileAtomically(QFile::encodeName(path).toStdString(),
                                                       std::span<const uint8_t>(data, size_t(bytes.size())),
                                                       {.special = SpecialTargets::Refuse});
    return SystemReason::ofWrite(result, path);
}

// Reads a whole small file; nullopt when it is missing. `problem` says why a
// file that is there could not be taken. Only a regular file is read, and it
// is opened without blocking, so a FIFO or device planted in its place
// neither stalls the start nor feeds endless bytes.
std::optional<QByteArray> readSmallFile(const QString& path, qint64 limit, QString& problem)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        problem = QString::fromLocal8Bit(std::strerror(errno));
        return QByteArray();
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = QStringLiteral("not a regular file");
        return QByteArray();
    }
    if (info.st_size > limit) {
        problem = QStringLiteral("larger than %1 bytes").arg(limit);
        return QByteArray();
    }
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = QString::fromLocal8Bit(std::strerror(errno));
            return QByteArray();
        }
        if (n == 0)
            break;
        bytes.append(chunk, qsizetype(n));
        if (bytes.size() > limit) {
            problem = QStringLiteral("larger than %1 bytes").arg(limit);
            return QByteArray();
        }
    }
    return bytes;
}

// parseIni stores section and key names in this form, so lookups must use lower case as well.
QString lowerKey(const QString& text)
{
    return text.trimmed().toLower();
}

// Integers are decimal; anything else is "cannot be read as its type".
std::optional<int> readInteger(const IniValues& values, const char* section, const char* key)
{
    // nullopt stands for an absent entry as well as for unreadable text. OptionReader therefore
    // asks present() first, so that an absent key is not reported as a problem.
    const auto s = values.constFind(QString::fromLatin1(section).toLower());
    if (s == values.constEnd())
        return std::nullopt;
    const auto k = s->constFind(QString::fromLatin1(key).toLower());
    if (k == s->constEnd())
        return std::nullopt;
    bool ok = false;
    // Empty text, "1.5", "0x10" and numbers too large for an int all clear `ok`.
    const int value = k->trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// Copies accepted entries into fields that already hold their defaults. An absent entry leaves the
// field alone silently; a refused one leaves it alone and adds a problem line. The values and the
// problem list are held by reference and must outlive the reader.
class OptionReader {
public:
    OptionReader(const IniValues& values, QStringList& problems)
        : m_values(values)
        , m_problems(problems)
    {
    }

    void integer(const char* section, const char* key, int& field, int low, int high)
    {
        if (!present(section, key))
            return;
        const std::optional<int> value = readInteger(m_values, section, key);
        // Both bounds are included. With the range 0 to 4, "View=5" is refused and the field keeps
        // its default of 4.
        if (value && *value >= low && *value <= high)
            field = *value;
        else
            refuse(section, key);
    }

    // Any integer other than 0 is true.
    void boolean(const char* section, const char* key, bool& field)
    {
        if (!present(section, key))
            return;
        // "2" and "-1" give true and "0" gives false, while the word "true" is not an integer and
        // is refused.
        if (const std::optional<int> value = readInteger(m_values, section, key))
            field = *value != 0;
        else
            refuse(section, key);
    }

    void folder(const char* section, const char* key, QString& field)
    {
        if (!present(section, key))
            return;
        QString value = text(section, key);
        // The value is checked before the field is touched. A relative path is refused since it
        // would depend on the working folder.
        if (value.isEmpty() || value.size() > kMaxPathLength || hasControlCharacters(value)
            || !QDir::isAbsolutePath(value)) {
            refuse(section, key);
            return;
        }
        // The field's rule is a trailing "/": "/home/a" becomes "/home/a/", and "/home/a/" stays
        // as it is.
        if (!value.endsWith(QLatin1Char('/')))
            value += QLatin1Char('/');
        field = value;
    }

private:
    bool present(const char* section, const char* key) const
    {
        const auto s = m_values.constFind(QString::fromLatin1(section).toLower());
        return s != m_values.constEnd() && s->contains(QString::fromLatin1(key).toLower());
    }

    // Spaces after "=" are layout; the rest of the line is the text.
    QString text(const char* section, const char* key) const
    {
        QString value = m_values.value(QString::fromLatin1(section).toLower()).value(QString::fromLatin1(key).toLower());
        qsizetype start = 0;
        // The front alone is stripped, since spaces at the end can belong to a folder name.
        while (start < value.size() && (value[start] == QLatin1Char(' ') || value[start] == QLatin1Char('\t')))
            ++start;
        return value.mid(start);
    }

    void refuse(const char* section, const char* key)
    {
        m_problems.append(QStringLiteral("settings: [%1] %2 is out of range or unreadable; the default is used")
                              .arg(QLatin1String(section), QLatin1String(key)));
    }

    const IniValues& m_values;
    QStringList& m_problems;
};

} // namespace

// The other fields keep the initial values given in the struct.
AppOptions AppOptions::defaults(const QString& documentsFolder)
{
    AppOptions options;
    options.path = documentsFolder;
    return options;
}

// Damage found in the whole text returns early with `values` empty, so a caller that skips
// `damage` sees a file without keys.
IniParse parseIni(const QByteArray& bytes)
{
    IniParse parse;
    if (bytes.size() > kMaxSettingsFileBytes) {
        parse.damage = QStringLiteral("larger than %1 bytes").arg(kMaxSettingsFileBytes);
        return parse;
    }
    // A zero byte is valid UTF-8, so the decoding below would let it through.
    if (bytes.contains('\0')) {
        parse.damage = QStringLiteral("holds binary data");
        return parse;
    }
    std::optional<QString> text = decodeUtf8(bytes);
    if (!text) {
        parse.damage = QStringLiteral("is not UTF-8 text");
        return parse;
    }
    // A byte order mark left in place would keep the first line from starting with "[", and its
    // section would be lost.
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    QString section;
    const QStringList lines = text->split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The trimmed copy serves to recognise the kind of line. Keys and values are cut from
        // `line`, so that spaces in a value survive.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // "[ Options ]" gives "options". "[]" gives an empty name, and the keys after it are
            // skipped until the next named section.
            section = lowerKey(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c". Keys before
        // the first section header are skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line that is neither a section nor a key is skipped, as an unknown key is.
        if (equals <= 0 || section.isEmpty())
            continue;
        const QString key = lowerKey(line.left(equals));
        if (key.isEmpty())
            continue;
        // The first value of a key counts, as the files' first reader did.
        QMap<QString, QString>& keys = parse.values[section];
        // A section that appears twice shares one map, so the first value wins across both blocks:
        // "Hints=1" followed later by "hints=0" keeps "1".
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1));
    }
    return parse;
}

OptionsRead optionsFromBytes(const QByteArray& bytes, const QString& documentsFolder)
{
    OptionsRead read;
    read.options = AppOptions::defaults(documentsFolder);
    const IniParse parse = parseIni(bytes);
    if (!parse.damage.isEmpty()) {
        read.problems.append(QStringLiteral("settings: the options file %1; the defaults are used").arg(parse.damage));
        return read;
    }
    AppOptions& o = read.options;
    OptionReader reader(parse.values, read.problems);
    reader.integer("Options", "Language", o.language, 0, AppOptions::kLanguages - 1);
    reader.folder("Options", "Path", o.path);
    reader.boolean("Options", "Hints", o.hints);
    reader.boolean("Options", "AutoUpdate", o.autoUpdate);
    reader.integer("Options", "AutoUpdateIndex", o.autoUpdateIndex, 0, AppOptions::kUpdateIntervals - 1);
    reader.boolean("Options", "Preview", o.preview);
    reader.boolean("Options", "PreviewAll", o.previewAll);
    reader.boolean("Options", "AddAll", o.addAll);
    reader.integer("Options", "FullColour", o.fullColour, 0, AppOptions::kFullColourMethods - 1);
    reader.integer("OpenDlg", "View", o.openDialogView, 0, AppOptions::kOpenDialogViews - 1);
    int help = -1;
    reader.integer("Help", "Index", help, 0, AppOptions::kMaxHelpTopic);
    if (help >= 0)
        o.helpIndex = help;
    return read;
}

OptionsRead readOptionsFile(const QString& path, const QString& documentsFolder)
{
    QString problem;
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxSettingsFileBytes, problem);
    // The missing file must be handled first, because `*bytes` below needs a value.
    if (!bytes)
        return {AppOptions::defaults(documentsFolder), {}};
    if (!problem.isEmpty())
        return {AppOptions::defaults(documentsFolder),
                {QStringLiteral("settings: the options file cannot be read (%1); the defaults are used").arg(problem)}};
    return optionsFromBytes(*bytes, documentsFolder);
}

QByteArray optionsFileBytes(const AppOptions& options)
{
    // Keys in a fixed order and spelling, so that a file a user compares or
    // edits by hand reads the same after every close.
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    QByteArray bytes = "[Options]\n";
    bytes += "Language=" + QByteArray::number(options.language) + '\n';
    bytes += "Path=" + options.path.toUtf8() + '\n';
    bytes += QByteArray("AutoUpdate=") + flag(options.autoUpdate) + '\n';
    bytes += "AutoUpdateIndex=" + QByteArray::number(options.autoUpdateIndex) + '\n';
    bytes += QByteArray("Hints=") + flag(options.hints) + '\n';
    bytes += QByteArray("Preview=") + flag(options.preview) + '\n';
    bytes += QByteArray("PreviewAll=") + flag(options.previewAll) + '\n';
    bytes += QByteArray("AddAll=") + flag(options.addAll) + '\n';
    bytes += "FullColour=" + QByteArray::number(options.fullColour) + '\n';
    bytes += "[OpenDlg]\nView=" + QByteArray::number(options.openDialogView) + '\n';
    if (options.helpIndex)
        bytes += "[Help]\nIndex=" + QByteArray::number(*options.helpIndex) + '\n';
    return bytes;
}

QString writeOptionsFile(const QString& path, const AppOptions& options)
{
    // Works on a copy, so the caller's options keep their folder. A cleared one is stored as
    // "Path=", which the next reading refuses, giving the documents folder and one problem line.
    AppOptions stored = options;
    // A folder that could not be read back is not written either.
    if (stored.path.contains(QLatin1Char('\n')) || hasControlCharacters(stored.path))
        stored.path.clear();
    return writeBytes(path, optionsFileBytes(stored));
}

// Builds the file anew from two keys, carrying the old LDate over; other content of the old file
// is not kept. An old file that is missing, unreadable or damaged just yields no LDate line.
QString writeParamsFile(const QString& path, const QString& version)
{
    QString problem;
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxSettingsFileBytes, problem);
    QString lastRun;
    if (bytes && problem.isEmpty()) {
        const IniParse parse = parseIni(*bytes);
        // The names are in lower case as parseIni stores them. A missing section or key gives an
        // empty string, not an error.
        const QString value = parse.values.value(QStringLiteral("update")).value(QStringLiteral("ldate")).trimmed();
        if (value.size() <= 64 && !hasControlCharacters(value))
            lastRun = value;
    }
    QString cleanVersion = version;
    // A line break in the version would start a new line in the INI text, so such a version is
    // written as empty.
    if (hasControlCharacters(cleanVersion))
        cleanVersion.clear();
    QByteArray out = "[Update]\nVersion=" + cleanVersion.toUtf8() + '\n';
    if (!lastRun.isEmpty())
        out += "LDate=" + lastRun.toUtf8() + '\n';
    return writeBytes(path, out);
}

// The shared rule for reading, writing and RecentDocuments::acceptsPath: a path that passes here
// fits on one line and is accepted again when read back. A length of exactly 4096 passes.
bool isStorableRecentPath(const QString& path)
{
    return !path.isEmpty() && path.size() <= kMaxPathLength && !hasControlCharacters(path)
        && QDir::isAbsolutePath(path);
}

RecentListRead parseRecentList(const QByteArray& bytes)
{
    RecentListRead read;
    if (bytes.size() > kMaxRecentFileBytes) {
        read.problems.append(QStringLiteral("settings: the recent-documents file is larger than %1 bytes; "
                                            "the list starts empty")
                                 .arg(kMaxRecentFileBytes));
        return read;
    }
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // The line break that ends the last path leaves an empty piece after the split; it is
        // skipped without a problem line.
        if (line.isEmpty())
            continue;
        // Decoding goes line by line, so bytes that are not UTF-8 cost one entry and not the whole
        // list.
        const std::optional<QString> path = decodeUtf8(line);
        if (!path || !isStorableRecentPath(*path)) {
            // Blank lines count too, so the number matches the one a text editor shows.
            read.problems.append(QStringLiteral("settings: line %1 of the recent-documents file is not a full path; "
                                                "it is dropped")
                                     .arg(i + 1));
            continue;
        }
        // A repeated path keeps its first place and is not reported.
        if (!read.paths.contains(*path))
            read.paths.append(*path);
    }
    return read;
}

RecentListRead readRecentList(const QString& path)
{
    QString problem;
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxRecentFileBytes, problem);
    if (!bytes)
        return {};
    if (!problem.isEmpty())
        return {{}, {QStringLiteral("settings: the recent-documents file cannot be read (%1)").arg(problem)}};
    return parseRecentList(*bytes);
}

QByteArray recentListBytes(const QStringList& paths)
{
    QByteArray bytes;
    // Paths that fail the rule are left out silently, since an embedded line break would be read
    // back as two entries.
    for (const QString& path : paths)
        if (isStorableRecentPath(path))
            bytes += path.toUtf8() + '\n';
    return bytes;
}

QString writeRecentList(const QString& path, const QStringList& paths)
{
    return writeBytes(path, recentListBytes(paths));
}

void logSettingsProblems(const QStringList& problems)
{
    for (const QString& line : problems) {
        AppendEventLogLine(line);
        // The text goes through "%s" because it can hold percent signs, which would otherwise be
        // taken as format codes.
        qWarning("%s", qPrintable(line));
    }
}

} // namespace tessaly
