// Files and pictures dropped on an animation that already has frames: their
// frames are read into a preview of their own, and the user adds all of them
// or the chosen ones at the end of the animation (one "Insert" step), or
// opens them as a new animation in place of this one (one "OpenAsNew" step,
// so Undo brings the former animation back). Frames keep their own timing,
// transparency and comments and are not reduced in colours; they are fitted
// to the canvas. Stop and Cancel are the open dialog's flags (FrameLoader).
#pragma once

#include "document/AnimationDocument.h"
#include "import/FrameLoader.h"
#include "import/PreviewReader.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QStringList>

namespace tessaly {

class UndoJournal;

class DropImport {
    Q_DECLARE_TR_FUNCTIONS(DropImport)

public:
    // `loader` supplies the flags, the event serving and the fitting to the
    // canvas; it works on the same document.
    DropImport(AnimationDocument& document, UndoJournal& journal, FrameLoader& loader);

    const AnimationDocument& preview() const { return m_preview; }
    FrameLoader& loader() { return m_loader; }
    // Empties the preview; the next read is the first of a drop again.
    void clearPreview();

    // How a dropped file is read: blocks without a graphic control extension
    // take the editor's background colour, the trailing comment stays out,
    // and the first file gives the loop count while no animation is open.
    OpenOptions readOptions() const;
    bool nextIsFirstFile() const { return m_firstFile; }
    // Adds a file's frames as read (on any thread) to the preview; false and
    // the error when the file could not be read (its earlier frames stay).
    bool appendToPreview(const FileFrames& read, QString* error);
    // Reads the files into the preview here and now; missing files are
    // skipped, a file that cannot be read ends the reading with its error.
    FrameLoader::Outcome loadFiles(const QStringList& files);
    // A picture dropped from another application (no file behind it).
    // Refused, with the reason, when it is empty or above the budgets.
    QString addPicture(const QImage& picture, const QString& name);

    QList<int> allFrames() const;
    // Appends the preview frames at `indexes`, in that order, at the end of
    // the animation as one "Insert" step. Cancel takes them back.
    FrameLoader::Outcome addFrames(const QList<int>& indexes);
    // Replaces the animation by the preview frames at `indexes`. The new
    // animation is built apart first: Cancel leaves the animation untouched.
    FrameLoader::Outcome openAsNew(const QList<int>& indexes);

private:
    FrameParams copiedParams(int index) const;
    bool stopRequested() const { return m_loader.CancelClicked || m_loader.AbortClicked; }
    void serve() const;

    AnimationDocument& m_document;
    UndoJournal& m_journal;
    FrameLoader& m_loader;
    AnimationDocument m_preview;
    bool m_firstFile = true;
};

} // namespace tessaly
