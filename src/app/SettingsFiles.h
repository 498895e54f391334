// The settings files in the per-user folder: the options file
// "TessalyOptions.tso" and the parameters file "UParams.tso" (INI text), and
// the recent-documents file "ldoc.ldc" (one full path per line). They are
// outside input: a value that cannot be read or lies out of range falls back
// to its default, unknown keys are ignored, and a damaged file yields the
// defaults and a problem line instead of stopping start-up. Every write goes
// through the atomic writer.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaly {

inline constexpr char kOptionsFileName[] = "TessalyOptions.tso";
inline constexpr char kParamsFileName[] = "UParams.tso";
inline constexpr char kRecentFileName[] = "ldoc.ldc";

struct AppOptions {
    int language = 0;        // [Options] Language: 0 Russian, 1 English
    QString path;            // [Options] Path: the open dialog's folder, with a trailing "/"
    bool hints = true;       // [Options] Hints
    bool autoUpdate = false; // [Options] AutoUpdate: kept only; nothing is ever fetched
    int autoUpdateIndex = 1; // [Options] AutoUpdateIndex: every week, 2 weeks, month
    bool preview = true;     // [Options] Preview
    bool previewAll = false; // [Options] PreviewAll
    bool addAll = false;     // [Options] AddAll
    int fullColour = 0;      // [Options] FullColour: frames of more than 256 colours by 0 median cut, 1 histogram
    int openDialogView = 4;  // [OpenDlg] View: Outline, Large icons, Icons, List, Report
    std::optional<int> helpIndex; // [Help] Index: the last help topic opened

    static constexpr int kLanguages = 2;
    static constexpr int kUpdateIntervals = 3;
    static constexpr int kOpenDialogViews = 5;
    static constexpr int kFullColourMethods = 2;
    static constexpr int kMaxHelpTopic = 999;

    // The values of a first run: `documentsFolder` (with its trailing "/")
    // is the open dialog's folder.
    static AppOptions defaults(const QString& documentsFolder);
    friend bool operator==(const AppOptions&, const AppOptions&) = default;
};

// Sections → keys → values of an INI text. Section and key names compare
// without regard to case, as the files' first platform did.
using IniValues = QMap<QString, QMap<QString, QString>>;

struct IniParse {
    IniValues values;
    QString damage; // why the text was not taken at all; empty when it was
};

// Files larger than this are not settings files; they are not read.
inline constexpr qint64 kMaxSettingsFileBytes = 64 * 1024;

IniParse parseIni(const QByteArray& bytes);

struct OptionsRead {
    AppOptions options;
    QStringList problems; // one line per damaged file or refused value
};

// Reads the options file; a missing file is a first run (no problem).
OptionsRead readOptionsFile(const QString& path, const QString& documentsFolder);
OptionsRead optionsFromBytes(const QByteArray& bytes, const QString& documentsFolder);
QByteArray optionsFileBytes(const AppOptions& options);
// Returns the system's reason when the file could not be written.
QString writeOptionsFile(const QString& path, const AppOptions& options);

// The parameters file: [Update] Version is written at every start; [Update]
// LDate belongs to an updater and is kept as it was found.
QString writeParamsFile(const QString& path, const QString& version);

struct RecentListRead {
    QStringList paths;    // in file order, each once
    QStringList problems; // refused lines and damage
};

// True when `path` may stand in the recent list: a full path without line
// breaks or other control characters.
bool isStorableRecentPath(const QString& path);
RecentListRead parseRecentList(const QByteArray& bytes);
RecentListRead readRecentList(const QString& path);
QByteArray recentListBytes(const QStringList& paths);
QString writeRecentList(const QString& path, const QStringList& paths);

// Writes a problem line to the event log and to the warning channel.
void logSettingsProblems(const QStringList& problems);

} // namespace tessaly
