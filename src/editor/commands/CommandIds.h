// The ids of the editor's commands. Menus, buttons, keys and tessaly-cli name
// a command by its id; a search for the id leads from any of them to the
// command's entry in its table (EditorCommands.cpp, app/FileCommands.cpp).
#pragma once

#include <QString>

namespace tessaly::CommandId {

// Frame order.
inline const QString MoveLeft = QStringLiteral("frames.moveLeft");
inline const QString MoveRight = QStringLiteral("frames.moveRight");
inline const QString Reverse = QStringLiteral("frames.reverse");
inline const QString ReverseSelected = QStringLiteral("frames.reverseSelected");
// Frames: insert, copy, paste and delete whole frames; the clipboard's
// vector objects (merging and deleting them: "Vector objects" below).
inline const QString InsertEmptyFrame = QStringLiteral("frames.insertEmpty");
inline const QString DuplicateFrame = QStringLiteral("frames.duplicate");
inline const QString CutFrame = QStringLiteral("frames.cut");
inline const QString CopyFrame = QStringLiteral("frames.copy");
inline const QString CopyEntireImage = QStringLiteral("frames.copyEntireImage");
inline const QString PasteImage = QStringLiteral("frames.pasteImage");
inline const QString PasteImageIntoFrame = QStringLiteral("objects.pasteImage");
inline const QString DeleteFrames = QStringLiteral("frames.delete");
inline const QString DeleteAllFrames = QStringLiteral("frames.deleteAll");
inline const QString SelectAllFrames = QStringLiteral("frames.selectAll");
inline const QString DropEveryNthFrame = QStringLiteral("frames.dropEveryNth");
inline const QString CopyObjects = QStringLiteral("objects.copy");
inline const QString CopyAllObjects = QStringLiteral("objects.copyAll");
inline const QString CutObjects = QStringLiteral("objects.cut");
inline const QString CutAllObjects = QStringLiteral("objects.cutAll");
inline const QString PasteObjects = QStringLiteral("objects.paste");
// Frame information (the frames of CommandInput::target).
inline const QString Delay = QStringLiteral("frame.delay");
inline const QString Disposal = QStringLiteral("frame.disposal");
inline const QString Interlace = QStringLiteral("frame.interlace");
inline const QString Transparency = QStringLiteral("frame.transparency");
inline const QString FrameComment = QStringLiteral("frame.comment");
// Animation values.
inline const QString Loop = QStringLiteral("animation.loop");
inline const QString AnimationComment = QStringLiteral("animation.comment");
inline const QString Background = QStringLiteral("animation.background");
// Picture effects on the current frame.
inline const QString Negative = QStringLiteral("effects.negative");
inline const QString Grayscale = QStringLiteral("effects.grayscale");
inline const QString Monochrome = QStringLiteral("effects.monochrome");
inline const QString Shadow = QStringLiteral("effects.shadow");
inline const QString Blur = QStringLiteral("effects.blur");
inline const QString FlipHorizontal = QStringLiteral("effects.flipHorizontal");
inline const QString FlipVertical = QStringLiteral("effects.flipVertical");
inline const QString RotateLeft90 = QStringLiteral("effects.rotateLeft90");
inline const QString RotateRight90 = QStringLiteral("effects.rotateRight90");
inline const QString RotateLeft45 = QStringLiteral("effects.rotateLeft45");
inline const QString RotateRight45 = QStringLiteral("effects.rotateRight45");
inline const QString Rotate = QStringLiteral("effects.rotate");
inline const QString ColorEffects = QStringLiteral("effects.color");
// Sizes and palette.
inline const QString FrameSize = QStringLiteral("frames.size");
inline const QString CanvasSize = QStringLiteral("animation.canvasSize");
inline const QString Palette = QStringLiteral("frame.palette");
inline const QString PaletteApply = QStringLiteral("frame.paletteApply");
// Generators.
inline const QString Transition = QStringLiteral("generate.transition");
inline const QString AnimText = QStringLiteral("generate.animText");
// Web page publishing (the lines of CommandInput: the folder, the title)
// and the desktop's file associations.
inline const QString Publish = QStringLiteral("output.publish");
inline const QString PreviewInBrowser = QStringLiteral("output.previewInBrowser");
inline const QString AssociateFiles = QStringLiteral("desktop.associateFiles");
// Vector objects of the current frame.
inline const QString MergeObjects = QStringLiteral("objects.merge");
inline const QString MergeAllObjects = QStringLiteral("objects.mergeAll");
inline const QString DeleteObjects = QStringLiteral("objects.delete");
inline const QString ToggleObjectsVisible = QStringLiteral("objects.toggleVisible");
inline const QString SelectAllObjects = QStringLiteral("objects.selectAll");
// The journal.
inline const QString Undo = QStringLiteral("edit.undo");
inline const QString Redo = QStringLiteral("edit.redo");
// Import (the lines of CommandInput name the file, values its frames).
inline const QString AddFileFrames = QStringLiteral("import.addFileFrames");
// The start panel and the program (handlers given by the main window): a
// recent document (the first of CommandInput::lines names it), the list's
// "Clear list", the banner master, the help page and the About box; "Create
// animated button", an entry of the New menu that does nothing and so is
// never available.
inline const QString OpenRecent = QStringLiteral("file.openRecent");
inline const QString ClearRecent = QStringLiteral("file.clearRecent");
inline const QString NewBanner = QStringLiteral("file.newBanner");
inline const QString Help = QStringLiteral("app.help");
inline const QString About = QStringLiteral("app.about");
inline const QString NewButton = QStringLiteral("file.newButton");
// Files: entries without a handler until the main window gives them one.
inline const QString New = QStringLiteral("file.new");
inline const QString Open = QStringLiteral("file.open");
inline const QString OpenProject = QStringLiteral("file.openProject");
inline const QString AddImage = QStringLiteral("file.addImage");
inline const QString Save = QStringLiteral("file.save");
inline const QString SaveAs = QStringLiteral("file.saveAs");
inline const QString SaveProject = QStringLiteral("file.saveProject");
inline const QString ImportVideo = QStringLiteral("file.importVideo");
inline const QString ExportAvi = QStringLiteral("file.exportAvi");
inline const QString ExportSwf = QStringLiteral("file.exportSwf");
inline const QString ExportAllFrames = QStringLiteral("file.exportAllFrames");
inline const QString ExportSelectedFrames = QStringLiteral("file.exportSelectedFrames");

} // namespace tessaly::CommandId
