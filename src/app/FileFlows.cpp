// File command rules.
#include "app/FileFlows.h"

#include "document/AnimationDocument.h"
#include "output/DocumentGifExport.h"
#include "undo/UndoJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tessaly {

// Decides from the document, the journal and the file system what the file commands may do, and
// carries out the plain save. The functions are static and hold no document state, so callers pass
// in the opened project and damaged file on each call. documentFile supplies the name
// savePromptText shows, acceptedDroppedFiles the list refusedDropsText subtracts, and
// canSaveInPlace gates saveInPlace. A successful save clears both sources of the changed state,
// the flag and the journal.
bool FileFlows::documentCountsAsChanged(const AnimationDocument& document, const UndoJournal& journal)
{
    return document.flags().DocumentModified || !journal.isClean();
}

QString FileFlows::documentFile(const AnimationDocument& document, const QString& openedProject)
{
    // params(0) below needs a frame, so an empty document has to leave here.
    if (document.isEmpty())
        return {};
    return openedProject.isEmpty() ? document.params(0).FileName : openedProject;
}

QString FileFlows::savePromptText(const AnimationDocument& document, const QString& openedProject)
{
    const QString name = QFileInfo(documentFile(document, openedProject)).fileName();
    if (name.isEmpty())
        return tr("Save changes to the new animation?");
    return tr("Save changes to file") + QLatin1Char(' ') + name + QLatin1Char('?');
}

bool FileFlows::canSaveInPlace(const AnimationDocument& document, const QString& openedProject,
                               const QString& damagedFile)
{
    // The GIF named inside a project is not a file the user opened now.
    if (document.isEmpty() || !openedProject.isEmpty())
        return false;
    // The block lasts only while frame 0 carries exactly this path.
    if (!damagedFile.isEmpty() && document.params(0).FileName == damagedFile)
        return false;
    const QFileInfo file(document.params(0).FileName);
    // suffix() is the text after the last dot, so "a.b.gif" qualifies.
    return !file.fileName().isEmpty() && file.suffix() == QLatin1String("gif");
}

QStringList FileFlows::filesWithFrames(const AnimationDocument& document, const QStringList& files)
{
    // Absolute paths let a relative and a full spelling of one file match.
    QSet<QString> read;
    for (int i = 0; i < document.frameCount(); ++i)
        read.insert(QFileInfo(document.params(i).FileName).absoluteFilePath());
    QStringList opened;
    for (const QString& file : files)
        if (read.contains(QFileInfo(file).absoluteFilePath()))
            opened.append(file);
    return opened;
}

const QStringList& FileFlows::acceptedDropSuffixes()
{
    static const QStringList suffixes = {"gif", "png", "jpg", "jpeg", "bmp", "ico", "psd", "pcx"};
    return suffixes;
}

QStringList FileFlows::acceptedDroppedFiles(const QStringList& paths)
{
    QStringList accepted;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // isFile() keeps out a folder named "x.gif"; lowering the suffix lets "Photo.PNG" match
        // the lower-case list.
        if (file.isFile() && acceptedDropSuffixes().contains(file.suffix().toLower()))
            accepted.append(file.absoluteFilePath());
    }
    return accepted;
}

QString FileFlows::refusedDropsText(const QStringList& paths)
{
    const QStringList accepted = acceptedDroppedFiles(paths);
    QStringList lines;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (file.exists() && !accepted.contains(file.absoluteFilePath()))
            lines.append(tr("%1 is not a picture or an animation the editor can read.")
                             .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
    }
    return lines.join(QLatin1Char('\n'));
}

QString FileFlows::projectFileName(const QString& chosen)
{
    const QFileInfo file(chosen);
    if (file.suffix().compare(QLatin1String("tsproj"), Qt::CaseInsensitive) == 0)
        return chosen.left(chosen.size() - file.suffix().size()) + QLatin1String("tsproj");
    // Another suffix is kept, so "clip.gif" becomes "clip.gif.tsproj".
    return chosen + QLatin1String(".tsproj");
}

QString FileFlows::saveInPlace(AnimationDocument& document, UndoJournal& journal, gif::FullColourMethod fullColour)
{
    if (!canSaveInPlace(document))
        return tr("The animation has no GIF file name yet.");
    document.flushCanvasCommit();
    const QString error = savePlainGif(document, document.params(0).FileName, fullColour);
    if (!error.isEmpty())
        return tr("Cannot save %1: %2").arg(document.params(0).FileName, error);
    // Reached only after a write without error, so a failed save keeps the undo history and the
    // modified flag.
    journal.clear();
    document.flags().DocumentModified = false;
    return {};
}

} // namespace tessaly
