// The registry entries of the frame commands. Whatever goes to or comes from
// the clipboard passes through frameClipboard(); the operations themselves
// take and return plain pictures and object lists.
#include "editor/commands/FrameCommandTable.h"

#include "document/AnimationDocument.h"
#include "editor/DocumentCommands.h"
#include "editor/FrameClipboard.h"
#include "editor/FrameCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"

#include <QCoreApplication>

namespace tessaly {

namespace {

using Doc = const AnimationDocument&;
using Journal = const UndoJournal&;

// Registers the commands that insert, duplicate, cut, copy, paste, select and delete frames, and
// those that move vector objects through the clipboard. Each entry pairs a rule, which looks at
// the document or the clipboard, with a handler that calls the operation and turns its result into
// an error text, empty for success. Copying and selecting entries are marked as not changing the
// document, so they run outside runCommand; cuts, pastes, inserts and deletions run inside it.
// Cuts take their clipboard data before anything is deleted, and pastes check what they read
// before they touch the document.
bool frameShown(Doc d) { return !d.isEmpty() && d.currentIndex() >= 0; }
// Gives frameShown the two-argument shape of a CommandRule; the lambdas below that add a clipboard
// condition call frameShown directly.
bool hasFrames(Doc d, Journal) { return frameShown(d); }
// frameShown has to come first: the && stops there without a current frame, so the canvas objects
// are not asked for.
bool objectsSelected(Doc d, Journal) { return frameShown(d) && d.canvas().objects().selectedCount() > 0; }
bool objectsPresent(Doc d, Journal) { return frameShown(d) && !d.canvas().objects().isEmpty(); }

// Copy "Vector object(s)": a single bitmap object goes as its picture.
void copyObjectsToClipboard(const AnimationDocument& document, bool all)
{
    // With all set the whole object list is copied, otherwise the selected objects.
    const VectorObjectList copies = copyVectorObjects(document, all);
    // The count is tested before at(0), so an empty list is never indexed. Two selected bitmaps, a
    // bitmap without a picture, or a lone bitmap copied with all set go as vector objects instead.
    if (!all && copies.count() == 1 && copies.at(0).kind == ObjectKind::Bitmap && !copies.at(0).picture.isNull())
        frameClipboard().setPicture(copies.at(0).picture);
    else
        frameClipboard().setVectorObjects(copies);
}

} // namespace

// The order of the add calls is the order in which CommandRegistry::commands() lists the entries.
// Several captions repeat, such as "Vector object(s)" for copy, cut and paste, so only the id
// tells those entries apart.
void addFrameCommands(CommandRegistry& registry)
{
    registry.add({CommandId::InsertEmptyFrame, QT_TRANSLATE_NOOP("tessaly::Commands", "Insert empty frame"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Insert after the current frame a frame filled with the background color, with the current "
                     "frame's timing and transparency"),
                  QKeySequence(Qt::Key_F4), true, [](Doc d, Journal) { return canInsertFrame(d); },
                  [](EditContext c, const CommandInput&) {
                      // The background is read when the command runs, so a colour changed after
                      // the table was built is used.
                      return insertEmptyFrame(c, c.document.animation().background);
                  }});
    registry.add({CommandId::DuplicateFrame, QT_TRANSLATE_NOOP("tessaly::Commands", "Duplicate"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Insert after the current frame a copy of it, vector objects and comment included"), {}, true,
                  hasFrames, [](EditContext c, const CommandInput&) { return duplicateFrame(c); }});
    registry.add({CommandId::CutFrame, QT_TRANSLATE_NOOP("tessaly::Commands", "Cut"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Put the current frame with its values on the clipboard (its bitmap for other programs) and delete the frame"),
                  {}, true, hasFrames, [](EditContext c, const CommandInput&) {
                      // Comes before the encoding, so that a canvas commit still pending is part
                      // of the frame that goes to the clipboard.
                      c.document.flushCanvasCommit();
                      // Must be done before the cut: afterwards currentIndex() no longer stands
                      // for the frame being removed.
                      const QByteArray frame = encodeClipboardFrames(c.document, {c.document.currentIndex()});
                      const QImage picture = cutCurrentFrame(c);
                      // When the cut gives no picture the clipboard keeps its former content. The
                      // result is an empty text either way, so the registry reports the command as
                      // run.
                      if (!picture.isNull())
                          frameClipboard().setFrames(frame, picture);
                      return QString();
                  }});
    registry.add({CommandId::CopyFrame, QT_TRANSLATE_NOOP("tessaly::Commands", "Copy"), QT_TRANSLATE_NOOP("tessaly::Commands", "Put the current frame with its values on the clipboard (its picture for other programs)"), {}, false,
                  hasFrames, [](EditContext c, const CommandInput&) {
                      // Same order as in the cut: flush first, so that both the encoded frame and
                      // the picture show the current state.
                      c.document.flushCanvasCommit();
                      // Two forms of the same frame are stored together: the encoded one keeps the
                      // frame's values for a paste in the editor, the plain picture serves other
                      // programs.
                      frameClipboard().setFrames(encodeClipboardFrames(c.document, {c.document.currentIndex()}),
                                                 currentFramePicture(c.document));
                      return QString();
                  }});
    registry.add({CommandId::CopyEntireImage, QT_TRANSLATE_NOOP("tessaly::Commands", "Copy entire image"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Put the canvas with its vector objects drawn on it on the clipboard"),
                  QKeySequence(Qt::SHIFT | Qt::Key_C), false, hasFrames, [](EditContext c, const CommandInput&) {
                      // Only a picture is stored, without frame values, so pasting it goes the
                      // picture way in PasteImage rather than through pasteFrames.
                      frameClipboard().setPicture(entireImage(c.document));
                      return QString();
                  }});
    // The rule ignores the document and asks only the clipboard, which keeps the command available
    // in an animation without frames.
    registry.add({CommandId::PasteImage, QT_TRANSLATE_NOOP("tessaly::Commands", "Image from clipboard"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Insert the clipboard's frames or picture after the current frame (a new animation when there are no frames)"), {},
                  true, [](Doc, Journal) { return frameClipboard().hasPicture(); },
                  [](EditContext c, const CommandInput&) {
                      // Frames copied in the editor come with their values.
                      if (frameClipboard().hasFrames()) {
                          // Encoded frames are preferred over the picture, because the picture
                          // alone would lose values such as the delay.
                          const ClipboardFramesRead read = frameClipboard().frames();
                          // Leaves before pasteFrames, so clipboard data that cannot be read
                          // changes nothing in the document.
                          if (!read.error.isEmpty())
                              return read.error;
                          return pasteFrames(c, read.frames);
                      }
                      QString error;
                      const QImage picture = frameClipboard().picture(c.document, &error);
                      // A null picture ends the command with whatever text picture() left in
                      // error; if that text is empty, the registry counts the run as a success
                      // without a change.
                      if (picture.isNull())
                          return error;
                      return pasteAsNewFrame(c, picture);
                  }});
    // Unlike PasteImage this needs a current frame as well, since the picture becomes an object on
    // it.
    registry.add({CommandId::PasteImageIntoFrame, QT_TRANSLATE_NOOP("tessaly::Commands", "Image into the frame"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Add the clipboard's picture to the current frame as a bitmap object"),
                  {}, true, [](Doc d, Journal) { return frameShown(d) && frameClipboard().hasPicture(); },
                  [](EditContext c, const CommandInput&) {
                      QString error;
                      // Asks for the picture directly without looking at hasFrames(), as a bitmap
                      // object has no use for frame values.
                      const QImage picture = frameClipboard().picture(c.document, &error);
                      if (picture.isNull())
                          return error;
                      pastePictureIntoFrame(c, picture);
                      return QString();
                  }});
    // The rule checks for a current frame, not for a selection; which frames go is left to
    // deleteSelectedFrames.
    registry.add({CommandId::DeleteFrames, QT_TRANSLATE_NOOP("tessaly::Commands", "Selected frame(s)"), QT_TRANSLATE_NOOP("tessaly::Commands", "Delete the selected frames"), {}, true,
                  hasFrames, [](EditContext c, const CommandInput&) {
                      deleteSelectedFrames(c);
                      return QString();
                  }});
    registry.add({CommandId::DeleteAllFrames, QT_TRANSLATE_NOOP("tessaly::Commands", "Delete all"), QT_TRANSLATE_NOOP("tessaly::Commands", "Delete every frame"),
                  QKeySequence(Qt::CTRL | Qt::Key_Delete), true, hasFrames, [](EditContext c, const CommandInput&) {
                      deleteAllFrames(c);
                      return QString();
                  }});
    // Marked as not changing the document, so selecting does not run inside runCommand and leaves
    // no journal step through it.
    registry.add({CommandId::SelectAllFrames, QT_TRANSLATE_NOOP("tessaly::Commands", "Select all"), QT_TRANSLATE_NOOP("tessaly::Commands", "Select every frame"), {}, false, hasFrames,
                  [](EditContext c, const CommandInput&) {
                      selectAllFrames(c.document);
                      return QString();
                  }});
    // At least two frames are required because the smallest n is 2. With n = 3 and seven frames,
    // frames 3 and 6 go and frames 2 and 5 take over their delays: at 10 hundredths each, those
    // two then last 20. The number defaults to 0, so a caller has to set it.
    registry.add({CommandId::DropEveryNthFrame, QT_TRANSLATE_NOOP("tessaly::Commands", "Delete every n-th frame..."),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Delete frames n, 2n, ... (n >= 2); the frame before each gets its delay, so the animation "
                     "keeps its length"),
                  {}, true, [](Doc d, Journal) { return d.frameCount() >= 2; },
                  [](EditContext c, const CommandInput& in) { return dropEveryNthFrame(c, in.number); }});

    registry.add({CommandId::CopyObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "Vector object(s)"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Put the selected vector objects on the clipboard (a single bitmap object as a picture)"), {},
                  false, objectsSelected, [](EditContext c, const CommandInput&) {
                      copyObjectsToClipboard(c.document, false);
                      return QString();
                  }});
    registry.add({CommandId::CopyAllObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "All vector objects"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Put all vector objects of the current frame on the clipboard"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), false, objectsPresent,
                  [](EditContext c, const CommandInput&) {
                      // Selects the objects as a visible effect of the command; the copy below
                      // does not rely on it, as all is passed as true, just as CutAllObjects does
                      // without selecting.
                      c.document.canvas().objects().selectAll(true);
                      copyObjectsToClipboard(c.document, true);
                      return QString();
                  }});
    registry.add({CommandId::CutObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "Vector object(s)"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Put the selected vector objects on the clipboard and delete them"), {}, true, objectsSelected,
                  [](EditContext c, const CommandInput&) {
                      // Copy first, then delete. Both calls get the same false, which keeps the
                      // copied and the deleted objects the same set; changing one flag alone would
                      // lose objects or leave copied ones behind.
                      copyObjectsToClipboard(c.document, false);
                      deleteVectorObjects(c, false);
                      return QString();
                  }});
    registry.add({CommandId::CutAllObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "All vector objects"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Put all vector objects of the current frame on the clipboard and delete them"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), true, objectsPresent,
                  [](EditContext c, const CommandInput&) {
                      // With all set, even a single bitmap object is stored as a vector object, so
                      // it can come back through PasteObjects with its position.
                      copyObjectsToClipboard(c.document, true);
                      deleteVectorObjects(c, true);
                      return QString();
                  }});
    registry.add({CommandId::PasteObjects, QT_TRANSLATE_NOOP("tessaly::Commands", "Vector object(s)"),
                  QT_TRANSLATE_NOOP("tessaly::Commands", "Add the clipboard's vector objects to the current frame, 5 pixels right and down of where "
                     "they were"),
                  {}, true, [](Doc d, Journal) { return frameShown(d) && frameClipboard().hasVectorObjects(); },
                  [](EditContext c, const CommandInput&) {
                      // The list that pasteVectorObjects returns replaces the clipboard's, which
                      // makes repeated pastes step on: an object copied at 10, 10 lands at 15, 15
                      // and then at 20, 20.
                      VectorObjectsRead read = frameClipboard().vectorObjects();
                      // Returning here leaves both the frame and the clipboard as they were, so
                      // unreadable content is not overwritten.
                      if (!read.error.isEmpty())
                          return read.error;
                      // The next paste lands another step further.
                      frameClipboard().setVectorObjects(pasteVectorObjects(c, read.objects));
                      return QString();
                  }});
}

} // namespace tessaly
