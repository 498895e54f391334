// The commands of tessaly-cli. Each takes its arguments (after the command
// name), writes results to `out` and errors to `err`, and returns the exit code.
#pragma once

#include <QList>
#include <QStringList>
#include <optional>
#include <QTextStream>

namespace tessaly {
class AnimationDocument;
}

namespace tessaly::cli {

enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

// Ends the process with `code` once `out` and `err` are written, without
// taking apart what the command built: a long animation's pictures go back
// to the system with the process instead of one by one. Only for a command
// whose files are all written and closed.
[[noreturn]] void endNow(QTextStream& out, QTextStream& err, int code);

// Whether `path` names a project: by its ".tsproj" suffix or its first bytes.
bool isProjectInput(const QString& path);
// Replaces `document` by the project or animation at `path`; returns the error
// text. `notice`, when given, receives what was lost from a damaged GIF.
QString openInput(AnimationDocument& document, const QString& path, QString* notice = nullptr);

// "0,2-4" as ascending distinct 0-based indexes below `count`; nullopt when
// any part is not a number, a range runs backwards or an index is outside.
std::optional<QList<int>> parseFrameList(const QString& text, int count);
// Saves as a project (".tsproj") or as a GIF and says so; the exit code.
int saveEdited(const AnimationDocument& document, const QString& path, QTextStream& out, QTextStream& err);

int runInfo(const QStringList& args, QTextStream& out, QTextStream& err);
int runSave(const QStringList& args, QTextStream& out, QTextStream& err);
int runOptimize(const QStringList& args, QTextStream& out, QTextStream& err);
int runRender(const QStringList& args, QTextStream& out, QTextStream& err);
int runEdit(const QStringList& args, QTextStream& out, QTextStream& err);
int runRecent(const QStringList& args, QTextStream& out, QTextStream& err);
int runImportVideo(const QStringList& args, QTextStream& out, QTextStream& err);
int runExport(const QStringList& args, QTextStream& out, QTextStream& err);
int runBanner(const QStringList& args, QTextStream& out, QTextStream& err);
int runPublish(const QStringList& args, QTextStream& out, QTextStream& err);
int runAssociate(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace tessaly::cli
