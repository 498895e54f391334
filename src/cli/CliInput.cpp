// The input side of tessaly-cli: projects (by suffix or first bytes) through
// the project reader, anything else as the editor opens a file.
#include "cli/CliCommands.h"

#include "document/AnimationDocument.h"
#include "import/OpenAnimation.h"
#include "project/ProjectFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tessaly::cli {

bool isProjectInput(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("tsproj"), Qt::CaseInsensitive) == 0)
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && looksLikeProject(file.read(4));
}

void endNow(QTextStream& out, QTextStream& err, int code)
{
    out.flush();
    err.flush();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // _Exit skips the leak check that a normal exit runs; what is still
    // reachable from the stacks (the open document) does not count.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

QString openInput(AnimationDocument& document, const QString& path, QString* notice)
{
    if (!isProjectInput(path)) {
        const OpenResult result = openAnimationFile(document, path);
        if (notice)
            *notice = result.notice;
        return result.error;
    }
    ProjectReadResult read = readProjectFile(path);
    if (!read.error.isEmpty())
        return read.error;
    document.clearDocument();
    insertProjectFrames(document, read.contents, true);
    if (!document.isEmpty()) {
        document.setCurrentIndex(0);
        document.loadFrameLayer(0);
    }
    return {};
}

} // namespace tessaly::cli
