// Rules of the file commands that do not need a window: when to ask about
// unsaved changes, the question's text, whether Save can write in place or
// must ask for a name, which dropped files are taken, project file names, and
// the plain save itself with what it leaves behind.
#pragma once

#include "output/gif/FullColourReduction.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tessaly {

class AnimationDocument;
class UndoJournal;

struct FileFlows {
    Q_DECLARE_TR_FUNCTIONS(FileFlows)

public:
    // The document counts as changed when it changed outside the journal or
    // the journal is away from its clean state (the last save or opening).
    // Every flow that replaces or closes the document asks then.
    static bool documentCountsAsChanged(const AnimationDocument& document, const UndoJournal& journal);
    // The file the document stands for: the project it was opened from
    // (`openedProject`, empty when it came from elsewhere), else frame 0's file.
    static QString documentFile(const AnimationDocument& document, const QString& openedProject = {});
    // "Save changes to file anim.gif?", naming the project when one was
    // opened; "Save changes to the new animation?" when it has no file yet.
    static QString savePromptText(const AnimationDocument& document, const QString& openedProject = {});
    // Save writes in place only to a file whose name ends in ".gif" exactly;
    // anything else (no name yet, "A.GIF", a picture) goes to Save As, and so
    // does an animation opened from a project: the GIF named inside it was
    // not opened now, and overwriting it would surprise. The same for a GIF
    // that could be read only in part (`damagedFile`, while frame 0 names
    // it): in place it would lose the frames after the damage.
    static bool canSaveInPlace(const AnimationDocument& document, const QString& openedProject = {},
                               const QString& damagedFile = {});
    // Of `files`, those that some frame of the document was read from, in
    // their order: the files a load really opened.
    static QStringList filesWithFrames(const AnimationDocument& document, const QStringList& files);
    // The dropped paths that are existing files of an accepted kind, in drop order.
    static QStringList acceptedDroppedFiles(const QStringList& paths);
    // What to say about the dropped paths that exist and are not taken
    // (other kinds of file, folders), a line each; empty when there are none.
    // Paths that no longer exist are passed over.
    static QString refusedDropsText(const QStringList& paths);
    static const QStringList& acceptedDropSuffixes();
    // The name Save project writes: "clip" and "clip.tsproj" both give "clip.tsproj".
    static QString projectFileName(const QString& chosen);

    // Plain save to frame 0's file. On success the journal is emptied and the
    // document is no longer modified; on failure nothing changes and the
    // error text is returned.
    static QString saveInPlace(AnimationDocument& document, UndoJournal& journal,
                               gif::FullColourMethod fullColour = gif::FullColourMethod::MedianCut);
};

} // namespace tessaly
