// Opening a project: read everything first, then replace the document.
#include "app/ProjectOpening.h"

#include "document/AnimationDocument.h"
#include "project/ProjectFile.h"
#include "undo/UndoJournal.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <new>

namespace tessaly {

namespace {

// Loads a project in two stages, so that a failure in the first leaves the current document and
// journal untouched. The file is checked and read, and its frames are inserted into a separate
// document; after that the journal is cleared, the contents are taken over, and canvas size,
// default delay and background are set from them. Errors worded here go through this helper, which
// uses one fixed translation context.
QString tr(const char* text)
{
    return QCoreApplication::translate("OpenProjectDocument", text);
}

// Every frame and layer takes the animation's background, as choosing it in
// the background box does.
void applyBackgroundToAllFrames(AnimationDocument& document, RgbTriple colour)
{
    document.setBackground(colour);
    for (int i = 0; i < document.frameCount(); ++i) {
        FrameParams p = document.params(i);
        p.GIF_Background = colour;
        document.setParams(i, p);
        document.layer(i).setBackground(colour);
    }
}

} // namespace

QString OpenProjectDocument(AnimationDocument& document, UndoJournal& journal, const QString& path,
                            ProjectOpenVariant variant)
{
    Q_UNUSED(variant);
    const QFileInfo info(path);
    if (!info.exists())
        return tr("The file \"%1\" does not exist.").arg(path);
    if (!info.isFile() || !info.isReadable())
        return tr("The file \"%1\" cannot be read.").arg(path);

    const ProjectReadResult read = readProjectFile(path);
    if (!read.error.isEmpty())
        return read.error;
    // Later steps read frame 0 without a further check, so a project without frames must stop
    // here.
    if (read.contents.frames.empty())
        return tr("The project \"%1\" holds no frames.").arg(path);

    // The frames are built apart; the document changes only once they are all there.
    AnimationDocument fresh;
    fresh.canvas().setDisplaySettings(document.canvas().displaySettings());
    try {
        insertProjectFrames(fresh, read.contents, true);
    } catch (const std::bad_alloc&) {
        return tr("There is not enough memory to open %1; the animation is left as it was.").arg(path);
    }

    // Lives until the function returns, so it spans the document changes below.
    UndoJournal::Suppress suppress(journal);
    journal.clear();
    document.takeContentsOf(fresh);
    document.flags().DocumentOpen = false;

    const QImage& first = document.picture(0);
    document.setCanvasSize(first.width(), first.height());
    DocumentFlags& flags = document.flags();
    // A delay of 0 in frame 0 gives 30; a delay of 12 gives 12.
    flags.DefaultDelay = document.params(0).GIF_DelayTime != 0 ? document.params(0).GIF_DelayTime : 30;
    flags.NewAnimation = false;
    flags.DocumentModified = false;

    document.setCurrentIndex(0);
    const ProjectContents& contents = read.contents;
    // The colour is passed by value, so rewriting frame 0 in the loop cannot change it for later
    // frames.
    applyBackgroundToAllFrames(document, contents.hasFrameZeroRecord ? contents.animation.background
                                                                     : document.params(0).GIF_Background);
    document.loadFrameLayer(0);
    flags.DocumentOpen = true;
    return {};
}

} // namespace tessaly
