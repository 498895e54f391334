// Tool choice, option pages applied to objects and object commands of the
// drawing editor; the canvas's mouse handling is in DrawingEditorMouse.cpp.
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/TextBoxFit.h"
#include "undo/UndoJournal.h"

#include <cmath>

namespace tessaly {

using namespace drawing_editor_detail;

DrawingEditor::DrawingEditor(EditContext context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_random(defaultRandomSource())
{
    m_vectTimer.setSingleShot(true);
    m_vectTimer.setInterval(kVectTimerMs);
    connect(&m_vectTimer, &QTimer::timeout, this, [this] { commitCanvas(); });
    m_sprayTimer.setInterval(kSprayTimerMs);
    connect(&m_sprayTimer, &QTimer::timeout, this, &DrawingEditor::sprayTick);
    // Handles, areas and drags belong to the frame on the canvas; another
    // frame (or another document) must not inherit them.
    connect(&context.document, &AnimationDocument::currentChanged, this, &DrawingEditor::forgetCanvasState);
    connect(&context.document, &AnimationDocument::cleared, this, &DrawingEditor::forgetCanvasState);
    chooseTool(Tool::Cursor);
}

DrawingEditor::~DrawingEditor() = default;

LayerView& DrawingEditor::canvas() { return m_context.document.canvas(); }

bool DrawingEditor::hasFrame() const
{
    const AnimationDocument& doc = m_context.document;
    return !doc.isEmpty() && doc.currentIndex() >= 0 && !doc.canvas().bitmap().isNull();
}

QSize DrawingEditor::pictureSize() { return canvas().bitmap().size(); }

ColourValue DrawingEditor::background() { return canvas().background().value(); }

void DrawingEditor::recordStep()
{
    m_context.journal.AddUndoStep(m_context.document.currentIndex(), UndoOp::FramePicture, 1);
}

void DrawingEditor::commitCanvas()
{
    m_vectTimer.stop();
    if (hasFrame())
        m_context.document.commitCanvas();
}

void DrawingEditor::panelChangePrologue(ApplyTo target)
{
    if (target == ApplyTo::NextOnly || !hasFrame())
        return;
    const VectorObjectList& objects = canvas().objects();
    if (objects.selectedCount() == 0)
        return;
    if (!m_vectTimer.isActive() && !PanelsLocked && !NoPresetUndo) {
        m_context.journal.AddUndoStep(m_context.document.currentIndex(), UndoOp::FramePicture, 1);
        m_vectTimer.start();
    } else if (!m_vectTimer.isActive()) {
        // No step of its own, but the change still reaches the strip.
        m_context.document.scheduleCanvasCommit();
    }
}

template <typename F>
void DrawingEditor::forTargets(ApplyTo target, F&& write)
{
    write(m_next);
    if (target == ApplyTo::NextAndSelected && hasFrame()) {
        VectorObjectList& objects = canvas().objects();
        for (int i = 0; i < objects.count(); ++i)
            if (objects.at(i).selected)
                write(objects.at(i));
    }
    emit canvasRepaint();
}

// --- tools ---------------------------------------------------------------------

void DrawingEditor::chooseTool(Tool tool)
{
    const Tool previous = m_tool;
    if (tool != Tool::Select && tool != Tool::Effects)
        m_area.clear();
    if (m_pendingPolyline)
        finishPolyline();
    m_pendingPolygon = false;
    m_pending.clear();
    if (hasFrame() && previous != tool && previous != Tool::Cursor)
        canvas().objects().selectAll(false);
    m_tool = tool;
    {
        FlagScope lock(PanelsLocked);
        if (tool != Tool::Select && FloatingPiece >= 0)
            dropFloatingPiece();
        m_cursor = toolInfo(tool).cursor;
        m_colourPanel = ColourPanelMode::Hidden;
        switch (tool) {
        case Tool::Zoom:
            m_interaction = Interaction::Zoom;
            break;
        case Tool::FreeHand:
            if (hasFrame())
                canvas().objects().selectAll(false);
            m_interaction = Interaction::Scroll;
            break;
        case Tool::Select:
            m_next.shadow.enabled = false;
            ApplySelectionShape(int(selectionShape));
            m_interaction = FloatingPiece >= 0 ? Interaction::ObjectSelection : Interaction::AreaSelection;
            break;
        case Tool::Pen:
        case Tool::Polyline:
            m_colourPanel = ColourPanelMode::Line;
            m_interaction = Interaction::ObjectSelection;
            PolylineArmed = true;
            ApplyPenSettings(ApplyTo::NextOnly);
            break;
        case Tool::Rectangle:
        case Tool::RoundRect:
        case Tool::Ellipse:
            m_colourPanel = ColourPanelMode::LineAndBrush;
            m_interaction = Interaction::ObjectSelection;
            ApplyFigureSettings(ApplyTo::NextOnly);
            break;
        case Tool::Line:
            m_colourPanel = ColourPanelMode::LineAndBrush;
            m_interaction = Interaction::ObjectSelection;
            if (presetIndexes[LineGallery] >= 0)
                applyLinePreset(line, presetIndexes[LineGallery]);
            ApplyLineSettings(ApplyTo::NextOnly);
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
            presetIndexes[EraserGallery] = eraser.shape;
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
    emit toolChanged(tool);
    emit panelsChanged();
    emit canvasRepaint();
}

// --- apply operations -------------------------------------------------------------

void DrawingEditor::ApplyPenSettings(ApplyTo target)
{
    panelChangePrologue(target);
    forTargets(target, [this](VectorObject& o) {
        o.penWidth = OptionRange::Thickness.clamp(pen.thickness);
        o.penColour = colours.lineColour;
        o.penStyle = penStyleForEntry(pen.penStyle);
        o.moveTo(pen.x, pen.y);
        o.transparency = shownTransparency(OptionRange::Transparency.clamp(pen.transparency));
        o.shadow.enabled = pen.shadow;
        o.boxHighlight = false;
    });
    presetIndexes[PenGallery] = matchPenPreset(pen);
    emit panelsChanged();
}

void DrawingEditor::ApplyFigureSettings(ApplyTo target)
{
    if (!isFigureTool(m_tool))
        return;
    panelChangePrologue(target);
    forTargets(target, [this](VectorObject& o) {
        o.penWidth = OptionRange::Thickness.clamp(figures.thickness);
        o.penColour = colours.lineColour;
        o.brushColour = colours.brushColour;
        o.brushStyle = brushStyleForEntry(figures.fillStyle);
        o.transparency = shownTransparency(OptionRange::Transparency.clamp(figures.transparency));
        o.shadow.enabled = figures.shadow;
        o.boxHighlight = false;
        const QRect box = o.rect.normalized();
        const int w = OptionRange::ObjectSize.clamp(figures.width);
        const int h = OptionRange::ObjectSize.clamp(figures.height);
        if (box.width() != w || box.height() != h)
            o.resize(w, h);
        if (box.x() != figures.x || box.y() != figures.y)
            o.moveTo(figures.x, figures.y);
        o.penStyle = figures.clearLine ? PenStyle::Clear : penStyleForEntry(figures.lineStyle);
    });
    presetIndexes[FigureGallery] = matchFigurePreset(figures);
    emit panelsChanged();
}

void DrawingEditor::ApplyLineSettings(ApplyTo target)
{
    if (m_tool == Tool::Line) {
        panelChangePrologue(target);
        forTargets(target, [this](VectorObject& o) {
            o.penWidth = OptionRange::Thickness.clamp(line.thickness);
            o.penColour = colours.lineColour;
            o.brushColour = colours.brushColour;
            o.brushStyle = brushStyleForEntry(line.brushStyle);
            o.penStyle = penStyleForEntry(line.lineStyle);
            o.transparency = shownTransparency(OptionRange::Transparency.clamp(line.transparency));
            o.shadow.enabled = line.shadow;
            o.moveTo(line.x, line.y);
            o.beginShape = arrowForEntry(line.beginArrow);
            o.endShape = arrowForEntry(line.endArrow);
        });
    }
    presetIndexes[LineGallery] = matchLinePreset(line);
    emit panelsChanged();
}

void DrawingEditor::ApplyTextSettings(ApplyTo target)
{
    if (m_tool != Tool::Text)
        return;
    panelChangePrologue(target);
    forTargets(target, [this](VectorObject& o) {
        if (&o != &m_next && o.kind != ObjectKind::Text)
            return; // text layout means nothing to other kinds
        o.curveShape = curveForEntry(text.textStyle);
        o.frontPosition = text.frontPosition;
        o.phase = OptionRange::TextAngle.clamp(text.phase);
        o.characterRotation = OptionRange::TextAngle.clamp(text.rotation) * 10;
        o.brushStyle = BrushStyle::Clear;
        o.penStyle = PenStyle::Clear;
        o.font = textFont;
        o.stretch = text.stretch;
        o.penColour = colours.fontColour;
        o.transparency = text.shownTransparency();
        o.shadow.enabled = text.shadow;
        const QRect box = o.rect.normalized();
        const int w = OptionRange::ObjectSize.clamp(text.width);
        const int h = OptionRange::ObjectSize.clamp(text.height);
        if (box.width() != w || box.height() != h) {
            o.resize(w, h);
            m_growingTextBoxes.remove(o.handle); // a size set on the page is the user's
        }
        if (box.x() != text.x || box.y() != text.y)
            o.moveTo(text.x, text.y);
        o.boxHighlight = false;
        o.layOutTextCurve();
    });
    if (target == ApplyTo::NextAndSelected)
        growTextBoxes(); // a larger font needs a larger box
    emit panelsChanged();
}

void DrawingEditor::ApplyPenPreset(int entry)
{
    if (entry < 0 || entry >= kPenGallerySize)
        return;
    FlagScope noUndo(NoPresetUndo);
    NoPresetUndo = !hasFrame() || canvas().objects().selectedCount() == 0;
    applyPenPreset(pen, entry);
    ApplyPenSettings();
}

void DrawingEditor::ApplyFigurePreset(int entry)
{
    if (entry < 0 || entry >= int(kFigureGallery.size()))
        return;
    FlagScope noUndo(NoPresetUndo);
    NoPresetUndo = !hasFrame() || canvas().objects().selectedCount() == 0;
    applyFigurePreset(figures, entry);
    presetIndexes[FigureGallery] = entry;
    ApplyFigureSettings();
    emit panelsChanged();
}

void DrawingEditor::ApplyLinePreset(int entry)
{
    if (entry < 0 || entry >= int(kLineGallery.size()))
        return;
    FlagScope noUndo(NoPresetUndo);
    NoPresetUndo = !hasFrame() || canvas().objects().selectedCount() == 0;
    applyLinePreset(line, entry);
    ApplyLineSettings();
}

void DrawingEditor::ApplyTextPreset(int entry)
{
    if (entry < 0 || entry >= kTextGallerySize)
        return;
    FlagScope noUndo(NoPresetUndo);
    NoPresetUndo = !hasFrame() || canvas().objects().selectedCount() == 0;
    const int points = textFont.pixelHeight() > 0 ? int(std::lround(textFont.pixelHeight() * 72.0 / 96.0)) : 12;
    applyTextPreset(text, entry, points);
    presetIndexes[TextGallery] = entry;
    ApplyTextSettings();
    emit panelsChanged();
}

void DrawingEditor::ApplySelectionShape(int entry)
{
    if (entry < 0 || entry >= kSelectionGallerySize)
        return;
    selectionShape = SelectionShape(entry);
    m_pendingPolygon = false;
    m_pending.clear();
    m_cursor = "SELECTION";
    emit panelsChanged();
}

void DrawingEditor::ApplyEraserPreset(int entry)
{
    if (entry < 0 || entry >= kEraserGallerySize)
        return;
    eraser.shape = entry;
    presetIndexes[EraserGallery] = entry;
    emit panelsChanged();
}

void DrawingEditor::ApplySprayPreset(int entry)
{
    if (entry < 0 || entry >= int(kSprayGallery.size()))
        return;
    colours.sprayColour = kSprayGallery[size_t(entry)];
    emit panelsChanged();
}

void DrawingEditor::ApplyFillPreset(int entry)
{
    if (entry < 0 || entry >= int(kFillGallery.size()))
        return;
    colours.fillColour = kFillGallery[size_t(entry)];
    emit panelsChanged();
}

void DrawingEditor::setTextStretch(bool on)
{
    text.stretch = on;
    textFont.height = on ? 0 : -16; // 12 points
    ApplyTextSettings();
}

void DrawingEditor::setText(const QString& newText)
{
    text.text = newText;
    m_next.text = newText;
    if (!hasFrame())
        return;
    VectorObjectList& objects = canvas().objects();
    bool any = false;
    for (int i = 0; i < objects.count(); ++i)
        any = any || (objects.at(i).selected && objects.at(i).kind == ObjectKind::Text);
    if (!any)
        return;
    panelChangePrologue(ApplyTo::NextAndSelected);
    for (int i = 0; i < objects.count(); ++i)
        if (objects.at(i).selected && objects.at(i).kind == ObjectKind::Text)
            objects.at(i).text = newText;
    if (growTextBoxes())
        emit panelsChanged();
    emit canvasRepaint();
}

bool DrawingEditor::growTextBoxes()
{
    if (!hasFrame() || m_growingTextBoxes.isEmpty())
        return false;
    bool grown = false;
    VectorObjectList& objects = canvas().objects();
    for (int i = 0; i < objects.count(); ++i) {
        VectorObject& o = objects.at(i);
        if (!o.selected || o.kind != ObjectKind::Text || !m_growingTextBoxes.contains(o.handle))
            continue;
        const QSize need = textBoxSizeFor(o);
        const QRect box = o.rect.normalized();
        const int w = OptionRange::ObjectSize.clamp(std::max(box.width(), need.width()));
        const int h = OptionRange::ObjectSize.clamp(std::max(box.height(), need.height()));
        if (w == box.width() && h == box.height())
            continue;
        o.resize(w, h);
        // The page shows the box, so its next change does not shrink it back.
        text.width = w;
        text.height = h;
        grown = true;
    }
    return grown;
}

// --- object commands ---------------------------------------------------------------

void DrawingEditor::MergeSelectedObjects()
{
    if (!hasFrame() || canvas().objects().selectedCount() == 0)
        return;
    commitCanvas();
    m_context.journal.AddUndoStep(m_context.document.currentIndex(), UndoOp::FramePicture, 1);
    FloatingPiece = -1;
    mergeObjectsIntoBitmap(m_context.document.layer(m_context.document.currentIndex()), true);
    RefreshFrameFromLayer();
}

void DrawingEditor::MergeAllObjects()
{
    if (!hasFrame() || canvas().objects().isEmpty())
        return;
    commitCanvas();
    m_context.journal.AddUndoStep(m_context.document.currentIndex(), UndoOp::FramePicture, 1);
    FloatingPiece = -1;
    mergeObjectsIntoBitmap(m_context.document.layer(m_context.document.currentIndex()), false);
    RefreshFrameFromLayer();
}

void DrawingEditor::RefreshFrameFromLayer()
{
    AnimationDocument& doc = m_context.document;
    if (doc.isEmpty() || doc.currentIndex() < 0)
        return;
    doc.loadFrameLayer(doc.currentIndex());
    doc.flattenFrameToStrip(doc.currentIndex());
    emit canvasRepaint();
}

void DrawingEditor::deleteSelectedObjects()
{
    if (!hasFrame() || canvas().objects().selectedCount() == 0)
        return;
    commitCanvas();
    m_context.journal.AddUndoStep(m_context.document.currentIndex(), UndoOp::FramePicture, 1);
    if (FloatingPiece >= 0 && canvas().objects().byHandle(FloatingPiece)
        && canvas().objects().byHandle(FloatingPiece)->selected)
        FloatingPiece = -1;
    canvas().objects().removeSelected();
    commitCanvas();
    emit canvasRepaint();
}

void DrawingEditor::setObjectsHidden(bool hidden)
{
    LayerDisplaySettings settings = canvas().displaySettings();
    settings.objectsHidden = hidden;
    canvas().setDisplaySettings(settings);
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
    m_area.clear();
    canvas().objects().selectAll(true);
    objectsSelected();
    emit canvasRepaint();
}

void DrawingEditor::invertAreaSelection()
{
    if (!hasFrame())
        return;
    m_area.invert(pictureSize());
    emit canvasRepaint();
}

void DrawingEditor::objectsSelected()
{
    if (!hasFrame())
        return;
    FlagScope lock(PanelsLocked);
    UndoJournal::Suppress quiet(m_context.journal);
    const VectorObjectList& objects = canvas().objects();
    for (int i = 0; i < objects.count(); ++i)
        if (objects.at(i).selected)
            fillPagesFrom(objects.at(i));
    emit panelsChanged();
}

void DrawingEditor::fillPagesFrom(const VectorObject& o)
{
    const QRect box = o.rect.normalized();
    switch (o.kind) {
    case ObjectKind::Polyline:
        presetIndexes[PenGallery] = -1;
        pen.thickness = OptionRange::Thickness.clamp(o.penWidth);
        colours.lineColour = o.penColour;
        pen.penStyle = std::max(0, entryForPenStyle(o.penStyle));
        pen.transparency = sliderForTransparency(o.transparency);
        pen.shadow = o.shadow.enabled;
        pen.x = box.x();
        pen.y = box.y();
        break;
    case ObjectKind::Line:
        line.thickness = OptionRange::Thickness.clamp(o.penWidth);
        colours.lineColour = o.penColour;
        colours.brushColour = o.brushColour;
        line.brushStyle = std::max(0, entryForBrushStyle(o.brushStyle));
        line.lineStyle = std::max(0, entryForPenStyle(o.penStyle));
        line.transparency = sliderForTransparency(o.transparency);
        line.shadow = o.shadow.enabled;
        line.x = box.x();
        line.y = box.y();
        line.beginArrow = entryForArrow(o.beginShape);
        line.endArrow = entryForArrow(o.endShape);
        presetIndexes[LineGallery] = matchLinePreset(line);
        break;
    case ObjectKind::Box:
    case ObjectKind::RoundedBox:
    case ObjectKind::Ellipse:
        if (o.kind == ObjectKind::Box && o.boxHighlight)
            break;
        figures.thickness = OptionRange::Thickness.clamp(o.penWidth);
        figures.clearLine = o.penStyle == PenStyle::Clear;
        if (!figures.clearLine)
            figures.lineStyle = std::max(0, entryForPenStyle(o.penStyle));
        colours.lineColour = o.penColour;
        colours.brushColour = o.brushColour;
        figures.fillStyle = std::max(0, entryForBrushStyle(o.brushStyle));
        figures.transparency = sliderForTransparency(o.transparency);
        figures.shadow = o.shadow.enabled;
        figures.width = OptionRange::ObjectSize.clamp(box.width());
        figures.height = OptionRange::ObjectSize.clamp(box.height());
        figures.x = box.x();
        figures.y = box.y();
        presetIndexes[FigureGallery] = matchFigurePreset(figures);
        break;
    case ObjectKind::Text:
        text.rotation = OptionRange::TextAngle.clamp(o.characterRotation / 10);
        text.phase = OptionRange::TextAngle.clamp(o.phase);
        text.textStyle = int(o.curveShape);
        text.frontPosition = o.frontPosition;
        text.stretch = o.stretch;
        colours.fontColour = o.penColour;
        textFont = o.font;
        text.transparency = sliderForTransparency(o.transparency);
        text.transparencyMoved = true;
        text.shadow = o.shadow.enabled;
        text.width = OptionRange::ObjectSize.clamp(box.width());
        text.height = OptionRange::ObjectSize.clamp(box.height());
        text.x = box.x();
        text.y = box.y();
        text.text = o.text;
        break;
    default:
        break;
    }
}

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

void DrawingEditor::forgetCanvasState()
{
    m_vectTimer.stop();
    m_sprayTimer.stop();
    FloatingPiece = -1;
    ObjectChanged = false;
    ChangedObject = -1;
    m_area.clear();
    m_pending.clear();
    m_pendingPolyline = false;
    m_pendingPolygon = false;
    m_drag = Drag::None;
    m_growingTextBoxes.clear();
    emit canvasRepaint();
}

void DrawingEditor::dropFloatingPiece()
{
    if (FloatingPiece < 0)
        return;
    const VectorObject* piece = hasFrame() ? canvas().objects().byHandle(FloatingPiece) : nullptr;
    if (piece && piece->kind == ObjectKind::Bitmap && dropObjectIntoBitmap(canvas(), FloatingPiece)) {
        m_context.document.scheduleCanvasCommit();
        emit m_context.document.canvasChanged();
    }
    FloatingPiece = -1;
}

} // namespace tessaly
