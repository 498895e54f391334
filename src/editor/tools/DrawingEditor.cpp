// Tool choice, the object commands and the pages filled from objects; the
// options and their apply operations are in DrawingEditorOptions.cpp, the
// canvas events and their dispatch to the tool families' input handlers in
// DrawingEditorMouse.cpp.
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/AreaSelectionInput.h"
#include "editor/tools/FigureInput.h"
#include "editor/tools/ObjectCommands.h"
#include "editor/tools/PenInput.h"
#include "editor/tools/RasterStrokeInput.h"
#include "undo/UndoJournal.h"

#include <cmath>

namespace tessaly {

using namespace drawing_editor_detail;

// Holds the current tool, its option pages and the state shared by the input handlers, and runs
// the commands on the canvas objects. Choosing a tool first closes what the old one left open,
// then sets cursor, colour panel and interaction and passes the page values to the next object.
// Selecting objects works in the other direction and fills the pages from them. The canvas is
// written back through commitCanvas, either directly or by a timer, and a change of frame discards
// all state tied to the old one.
DrawingEditor::DrawingEditor(EditContext context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_random(defaultRandomSource())
    , m_figureInput(std::make_unique<FigureInput>(*this))
    , m_penInput(std::make_unique<PenInput>(*this))
    , m_areaInput(std::make_unique<AreaSelectionInput>(*this))
    , m_rasterInput(std::make_unique<RasterStrokeInput>(*this))
{
    m_vectTimer.setSingleShot(true);
    m_vectTimer.setInterval(kVectTimerMs);
    connect(&m_vectTimer, &QTimer::timeout, this, [this] { commitCanvas(); });
    m_sprayTimer.setInterval(kSprayTimerMs);
    connect(&m_sprayTimer, &QTimer::timeout, this, [this] { m_rasterInput->sprayTick(); });
    // Handles, areas and drags belong to the frame on the canvas; another
    // frame (or another document) must not inherit them.
    connect(&context.document, &AnimationDocument::currentChanged, this, &DrawingEditor::forgetCanvasState);
    connect(&context.document, &AnimationDocument::cleared, this, &DrawingEditor::forgetCanvasState);
    chooseTool(Tool::Cursor);
}

DrawingEditor::~DrawingEditor() = default;

LayerView& DrawingEditor::canvas() { return m_context.document.canvas(); }

// Needed before the canvas is drawn on or its objects are changed: there must be a document with
// frames, a current index and a bitmap that is not null.
bool DrawingEditor::hasFrame() const
{
    const AnimationDocument& doc = m_context.document;
    return !doc.isEmpty() && doc.currentIndex() >= 0 && !doc.canvas().bitmap().isNull();
}

QSize DrawingEditor::pictureSize() { return canvas().bitmap().size(); }

ColourValue DrawingEditor::background() { return canvas().background().value(); }

// Call this before changing the picture, as deleteKey does; the step belongs to the frame that is
// current at the time of the call.
void DrawingEditor::recordStep()
{
    m_context.journal.AddUndoStep(m_context.document.currentIndex(), UndoOp::FramePicture, 1);
}

void DrawingEditor::commitCanvas()
{
    // A commit that is still waiting on the timer is covered by this one, so the timer is stopped
    // first and does not commit a second time.
    m_vectTimer.stop();
    if (hasFrame())
        m_context.document.commitCanvas();
}

// --- tools ---------------------------------------------------------------------

void DrawingEditor::chooseTool(Tool tool)
{
    // Kept because m_tool is overwritten below, while the deselection rule still needs to know
    // which tool is being left.
    const Tool previous = m_tool;
    // Only these two tools keep a selected area; with any other it would stay behind with no tool
    // to use it.
    if (tool != Tool::Select && tool != Tool::Effects)
        m_area.clear();
    // An open polyline is finished while the old tool and its points are still in place. An open
    // polygon selection is simply thrown away, so this has to come before the points are cleared.
    if (m_state.pendingPolyline)
        m_penInput->finishPolyline();
    m_state.pendingPolygon = false;
    m_state.pending.clear();
    // Leaving the Cursor tool keeps its objects selected, so they can be edited with the next
    // tool. Choosing the same tool again keeps them too; other changes deselect.
    if (hasFrame() && previous != tool && previous != Tool::Cursor)
        canvas().objects().selectAll(false);
    m_tool = tool;
    {
        // The lock lasts for this block only and has ended by the time objectsSelected below takes
        // its own.
        FlagScope lock(m_state.PanelsLocked);
        // A piece floats only under the selection tool; any other choice merges it into the
        // bitmap.
        if (tool != Tool::Select && m_state.FloatingPiece >= 0)
            dropFloatingPiece();
        m_cursor = toolInfo(tool).cursor;
        m_colourPanel = ColourPanelMode::Hidden;
        switch (tool) {
        case Tool::Zoom:
            m_interaction = Interaction::Zoom;
            break;
        case Tool::FreeHand:
            // Deselects even when coming from the Cursor tool, whose selection the rule above
            // would have kept.
            if (hasFrame())
                canvas().objects().selectAll(false);
            m_interaction = Interaction::Scroll;
            break;
        case Tool::Select:
            m_next.shadow.enabled = false;
            m_cursor = "SELECTION"; // the gallery's shape stays
            // With a piece afloat the canvas works on objects, so that it can be moved and
            // resized; otherwise it selects areas. Dropping a piece relies on this line to switch
            // back.
            m_interaction = m_state.FloatingPiece >= 0 ? Interaction::ObjectSelection : Interaction::AreaSelection;
            break;
        case Tool::Pen:
        case Tool::Polyline:
            m_colourPanel = ColourPanelMode::Line;
            m_interaction = Interaction::ObjectSelection;
            m_state.PolylineArmed = true;
            applyPen(ApplyTo::NextOnly);
            break;
        case Tool::Rectangle:
        case Tool::RoundRect:
        case Tool::Ellipse:
            m_colourPanel = ColourPanelMode::LineAndBrush;
            m_interaction = Interaction::ObjectSelection;
            applyFigures(ApplyTo::NextOnly);
            break;
        case Tool::Line:
            m_colourPanel = ColourPanelMode::LineAndBrush;
            m_interaction = Interaction::ObjectSelection;
            // A negative index means that no preset is chosen. The preset has to reach m_line
            // before applyLine passes the values on.
            if (m_state.presetIndexes[DrawingState::LineGallery] >= 0)
                applyLinePreset(m_line, m_state.presetIndexes[DrawingState::LineGallery]);
            applyLine(ApplyTo::NextOnly);
            break;
        case Tool::Text:
            m_colourPanel = ColourPanelMode::Font;
            m_interaction = Interaction::ObjectSelection;
            break;
        case Tool::Fill:
            m_colourPanel = ColourPanelMode::Fill;
            m_interaction = Interaction::None;
            break;
        case Tool::Spray:
            m_colourPanel = ColourPanelMode::Spray;
            m_interaction = Interaction::None;
            break;
        case Tool::Eraser:
            m_interaction = Interaction::None;
            // Brings the gallery's marked entry in line with the eraser's present shape.
            m_state.presetIndexes[DrawingState::EraserGallery] = m_eraser.shape;
            break;
        case Tool::Effects:
            m_interaction = Interaction::AreaSelection;
            break;
        case Tool::Cursor:
            m_interaction = Interaction::ObjectAndAreaSelection;
            break;
        }
    }
    // Objects still selected show their own values; the tool's page values
    // went only to the next object, so choosing a tool restyles nothing.
    if (hasFrame() && canvas().objects().selectedCount() > 0)
        objectsSelected();
    // Sent last, when tool, cursor, panel and interaction agree. With objects selected,
    // panelsChanged has already gone out once from objectsSelected.
    emit toolChanged(tool);
    emit panelsChanged();
    emit canvasRepaint();
}

// --- object commands ---------------------------------------------------------------

void DrawingEditor::MergeSelectedObjects()
{
    if (!hasFrame() || !canvasHasSelectedObjects(m_context.document))
        return;
    m_vectTimer.stop(); // the merge commits the canvas first
    // The merge takes the piece's object off the layer, so the handle must not be kept for later
    // presses.
    m_state.FloatingPiece = -1;
    mergeCanvasObjects(m_context, ObjectScope::Selected);
    emit canvasRepaint();
}

void DrawingEditor::MergeAllObjects()
{
    if (!hasFrame() || !canvasHasObjects(m_context.document))
        return;
    // Stopped for the same reason as in MergeSelectedObjects: the merge does its own commit.
    m_vectTimer.stop();
    m_state.FloatingPiece = -1;
    mergeCanvasObjects(m_context, ObjectScope::All);
    emit canvasRepaint();
}

void DrawingEditor::RefreshFrameFromLayer()
{
    AnimationDocument& doc = m_context.document;
    // Does not ask for hasFrame, because a bitmap that is still null is no obstacle to loading the
    // layer.
    if (doc.isEmpty() || doc.currentIndex() < 0)
        return;
    // Loading comes first, so that the strip is flattened from the freshly loaded layer.
    doc.loadFrameLayer(doc.currentIndex());
    doc.flattenFrameToStrip(doc.currentIndex());
    emit canvasRepaint();
}

void DrawingEditor::deleteSelectedObjects()
{
    if (!hasFrame() || !canvasHasSelectedObjects(m_context.document))
        return;
    m_vectTimer.stop();
    // Looked up before the deletion, while the object still exists. The handle is forgotten only
    // if the piece is itself selected; otherwise it stays afloat.
    const VectorObject* piece = canvas().objects().byHandle(m_state.FloatingPiece);
    if (piece && piece->selected)
        m_state.FloatingPiece = -1;
    deleteSelectedCanvasObjects(m_context);
    emit canvasRepaint();
}

void DrawingEditor::setObjectsHidden(bool hidden)
{
    setCanvasObjectsHidden(m_context.document, hidden);
    emit canvasRepaint();
}

bool DrawingEditor::objectsHidden() const
{
    return m_context.document.canvas().displaySettings().objectsHidden;
}

void DrawingEditor::selectAllObjects()
{
    if (!hasFrame())
        return;
    // Selecting objects ends an area selection, so the next command has one kind of selection to
    // work on.
    m_area.clear();
    selectAllCanvasObjects(m_context.document);
    objectsSelected();
    emit canvasRepaint();
}

void DrawingEditor::invertAreaSelection()
{
    if (!hasFrame())
        return;
    // Changes only the mask, not the picture, so neither an undo step nor a commit is made. With
    // nothing selected, the whole picture becomes selected.
    m_area.invert(pictureSize());
    emit canvasRepaint();
}

void DrawingEditor::clearAreaSelection()
{
    m_area.clear();
    emit canvasRepaint();
}

// Copies the values of the selected objects to the option pages. Where several share a page, the
// last in list order wins: lines of width 2 and 5 leave 5 on the page.
void DrawingEditor::objectsSelected()
{
    if (!hasFrame())
        return;
    // Both guards span the loop and the signal, as filling the pages only shows values and must
    // neither act as an edit by the user nor leave an undo step.
    FlagScope lock(m_state.PanelsLocked);
    UndoJournal::Suppress quiet(m_context.journal);
    const VectorObjectList& objects = canvas().objects();
    for (int i = 0; i < objects.count(); ++i)
        if (objects.at(i).selected)
            fillPagesFrom(objects.at(i));
    emit panelsChanged();
}

// The reverse of the apply operations: each kind writes to its own page. Values are clamped to the
// page's range, so the page can show a limit while the object keeps its larger value.
void DrawingEditor::fillPagesFrom(const VectorObject& o)
{
    const QRect box = o.rect.normalized();
    auto& presets = m_state.presetIndexes;
    switch (o.kind) {
    case ObjectKind::Polyline:
        // The pen gallery is set to no preset, whereas the line and figure galleries below look
        // for a match.
        presets[DrawingState::PenGallery] = -1;
        m_pen.thickness = OptionRange::Thickness.clamp(o.penWidth);
        m_colours.lineColour = o.penColour;
        // A style without an entry on the page gives a negative index, which becomes the first
        // entry here and in the cases below.
        m_pen.penStyle = std::max(0, entryForPenStyle(o.penStyle));
        m_pen.transparency = sliderForTransparency(o.transparency);
        m_pen.shadow = o.shadow.enabled;
        m_pen.x = box.x();
        m_pen.y = box.y();
        break;
    case ObjectKind::Line:
        m_line.thickness = OptionRange::Thickness.clamp(o.penWidth);
        m_colours.lineColour = o.penColour;
        m_colours.brushColour = o.brushColour;
        m_line.brushStyle = std::max(0, entryForBrushStyle(o.brushStyle));
        m_line.lineStyle = std::max(0, entryForPenStyle(o.penStyle));
        m_line.transparency = sliderForTransparency(o.transparency);
        m_line.shadow = o.shadow.enabled;
        m_line.x = box.x();
        m_line.y = box.y();
        m_line.beginArrow = entryForArrow(o.beginShape);
        m_line.endArrow = entryForArrow(o.endShape);
        // Matched only after all line fields are filled in, since the comparison reads the whole
        // page.
        presets[DrawingState::LineGallery] = matchLinePreset(m_line);
        break;
    case ObjectKind::Box:
    case ObjectKind::RoundedBox:
    case ObjectKind::Ellipse:
        // A highlight box leaves the figure page as it is, so its look does not become the setting
        // for ordinary boxes.
        if (o.kind == ObjectKind::Box && o.boxHighlight)
            break;
        m_figures.thickness = OptionRange::Thickness.clamp(o.penWidth);
        m_figures.clearLine = o.penStyle == PenStyle::Clear;
        // A clear line is held in its own flag, and the page keeps the style chosen before, ready
        // for when the line is shown again.
        if (!m_figures.clearLine)
            m_figures.lineStyle = std::max(0, entryForPenStyle(o.penStyle));
        m_colours.lineColour = o.penColour;
        m_colours.brushColour = o.brushColour;
        m_figures.fillStyle = std::max(0, entryForBrushStyle(o.brushStyle));
        m_figures.transparency = sliderForTransparency(o.transparency);
        m_figures.shadow = o.shadow.enabled;
        m_figures.width = OptionRange::ObjectSize.clamp(box.width());
        m_figures.height = OptionRange::ObjectSize.clamp(box.height());
        m_figures.x = box.x();
        m_figures.y = box.y();
        presets[DrawingState::FigureGallery] = matchFigurePreset(m_figures);
        break;
    case ObjectKind::Text:
        // The object counts its rotation in tenths of the page's unit, so 450 shows as 45. The
        // phase below uses the page's unit directly.
        m_text.rotation = OptionRange::TextAngle.clamp(o.characterRotation / 10);
        m_text.phase = OptionRange::TextAngle.clamp(o.phase);
        m_text.textStyle = int(o.curveShape);
        m_text.frontPosition = o.frontPosition;
        m_text.stretch = o.stretch;
        m_colours.fontColour = o.penColour;
        m_textFont = o.font;
        m_text.transparency = sliderForTransparency(o.transparency);
        m_text.transparencyMoved = true;
        m_text.shadow = o.shadow.enabled;
        m_text.width = OptionRange::ObjectSize.clamp(box.width());
        m_text.height = OptionRange::ObjectSize.clamp(box.height());
        m_text.x = box.x();
        m_text.y = box.y();
        m_text.text = o.text;
        break;
    default:
        break;
    }
}

// Groups the kinds as fillPagesFrom does, with the three box-like ones sharing the figure page.
// Kinds without a page, such as bitmaps, are passed over.
void DrawingEditor::applyForKind(ObjectKind kind, ApplyTo target)
{
    switch (kind) {
    case ObjectKind::Polyline: ApplyPenSettings(target); break;
    case ObjectKind::Line: ApplyLineSettings(target); break;
    case ObjectKind::Box:
    case ObjectKind::RoundedBox:
    case ObjectKind::Ellipse: ApplyFigureSettings(target); break;
    case ObjectKind::Text: ApplyTextSettings(target); break;
    default: break;
    }
}

// Runs when the current frame changes or the document is cleared. The timers are stopped without a
// last commit or spray tick, as the canvas may already belong to another frame.
void DrawingEditor::forgetCanvasState()
{
    m_vectTimer.stop();
    m_sprayTimer.stop();
    // The piece is only forgotten, not merged: its handle came from the old frame and could match
    // an unrelated object on the new one.
    m_state.FloatingPiece = -1;
    m_state.ObjectChanged = false;
    m_state.ChangedObject = -1;
    m_area.clear();
    m_state.pending.clear();
    m_state.pendingPolyline = false;
    m_state.pendingPolygon = false;
    m_state.drag = DrawingState::Drag::None;
    m_state.growingTextBoxes.clear();
    emit canvasRepaint();
}

void DrawingEditor::dropFloatingPiece()
{
    if (m_state.FloatingPiece < 0)
        return;
    // Without a frame there is no bitmap to merge into, so the lookup is skipped and only the
    // handle is reset.
    const VectorObject* piece = hasFrame() ? canvas().objects().byHandle(m_state.FloatingPiece) : nullptr;
    // The kind is checked before the merge, which takes the object off the layer; the pointer must
    // not be used after that. The commit is scheduled only if the handle was found.
    if (piece && piece->kind == ObjectKind::Bitmap && dropObjectIntoBitmap(canvas(), m_state.FloatingPiece)) {
        m_context.document.scheduleCanvasCommit();
        m_context.document.canvasEdited();
    }
    // Reset even when nothing was merged, so a handle without an object cannot linger.
    m_state.FloatingPiece = -1;
}

} // namespace tessaly
