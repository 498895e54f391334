// Dispatch between project files and animations.
#include "app/DocumentOpening.h"

#include "document/AnimationDocument.h"
#include "undo/UndoJournal.h"

#include <QFileInfo>

namespace tessaly {

bool isProjectPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("tsproj"), Qt::CaseInsensitive) == 0;
}

QString OpenDocumentFile(AnimationDocument& document, UndoJournal& journal, const QString& path,
                         ProjectOpenVariant variant, const OpenOptions& options)
{
    if (isProjectPath(path))
        return OpenProjectDocument(path, variant);
    UndoJournal::Suppress suppress(journal);
    journal.clear();
    const OpenResult result = openAnimationFile(document, path, options);
    return result.error;
}

} // namespace tessaly
