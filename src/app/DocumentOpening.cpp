// Dispatch between project files and animations.
#include "app/DocumentOpening.h"

#include "document/AnimationDocument.h"
#include "project/ProjectFile.h"
#include "undo/UndoJournal.h"

#include <QFile>
#include <QFileInfo>

namespace tessaly {

bool isProjectPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("tsproj"), Qt::CaseInsensitive) == 0;
}

namespace {

// A project sent under another name still goes to the project reader.
bool startsLikeProject(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && looksLikeProject(file.read(4));
}

} // namespace

bool opensAsProject(const QString& path)
{
    return isProjectPath(path) || startsLikeProject(path);
}

QString OpenDocumentFile(AnimationDocument& document, UndoJournal& journal, const QString& path,
                         ProjectOpenVariant variant, const OpenOptions& options, bool* replaced)
{
    if (opensAsProject(path)) {
        QString error = OpenProjectDocument(document, journal, path, variant);
        if (replaced)
            *replaced = error.isEmpty();
        return error;
    }
    UndoJournal::Suppress suppress(journal);
    const OpenResult result = openAnimationFile(document, path, options);
    // The journal belongs to the document it replaced.
    if (result.ok())
        journal.clear();
    if (replaced)
        *replaced = result.ok();
    return result.error;
}

} // namespace tessaly
