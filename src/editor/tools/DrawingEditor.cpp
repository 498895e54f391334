// Tool choice, option pages applied to objects, object commands and the
// canvas's mouse handling of the drawing editor.
#include "editor/tools/DrawingEditor.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/TextBoxFit.h"
#include "undo/UndoJournal.h"

#include <cmath>

namespace tessaly {

namespace {

// Sets a flag for its lifetime and restores the value it had.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

QPoint pixelAt(QPointF pos) { return QPoint(int(std::floor(pos.x())), int(std::floor(pos.y()))); }
QPoint nearestCorner(QPointF pos) { return QPoint(int(std::lround(pos.x())), int(std::lround(pos.y()))); }

// Slider position whose shown value is the object's transparency.
int sliderForTransparency(int value)
{
    return OptionRange::Transparency.clamp((std::clamp(value, 0, 255) * 80 + 203) / 204);
}

ObjectKind kindForTool(Tool tool)
{
    switch (tool) {
    case Tool::Rectangle: return ObjectKind::Box;
    case Tool::RoundRect: return ObjectKind::RoundedBox;
    case Tool::Ellipse: return ObjectKind::Ellipse;
    case Tool::Line: return ObjectKind::Line;
    case Tool::Text: return ObjectKind::Text;
    default: return ObjectKind::Polyline;
    }
}

Interaction drawInteraction(Tool tool)
{
    switch (tool) {
    case Tool::Rectangle: return Interaction::DrawBox;
    case Tool::RoundRect: return Interaction::DrawRoundBox;
    case Tool::Ellipse: return Interaction::DrawEllipse;
    case Tool::Line: return Interaction::DrawLine;
    case Tool::Text: return Interaction::DrawText;
    default: return Interaction::DrawPolyline;
    }
}

ObjectRect boundsOf(const QList<QPoint>& points)
{
    int l = points[0].x(), t = points[0].y(), r = l, b = t;
    for (const QPoint& p : points) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        b = std::max(b, p.y());
    }
    return {l, t, r + 1, b + 1};
}

} // namespace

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

// --- canvas events -------------------------------------------------------------------

bool DrawingEditor::overObject(QPointF pos) const
{
    return m_context.document.canvas().objects().topmostAt(pos, m_gripReach) >= 0;
}

void DrawingEditor::mouseEntered() { PanelsLocked = true; }
void DrawingEditor::mouseLeft() { PanelsLocked = false; }

void DrawingEditor::updatePointText(QPointF pos)
{
    const QPoint p = pixelAt(pos);
    if (hasFrame() && canvas().bitmap().rect().contains(p))
        m_pointText = QStringLiteral("%1 , %2").arg(p.y() + 1).arg(p.x() + 1); // row first, as the panel reads
    else
        m_pointText.clear();
}

QString DrawingEditor::selectionText() const
{
    if (m_area.isEmpty())
        return QString();
    const QRect r = m_area.boundingRect();
    return QStringLiteral("%1 , %2").arg(r.width()).arg(r.height());
}

QList<QRectF> DrawingEditor::gripRects() const
{
    QList<QRectF> grips;
    const VectorObjectList& objects = m_context.document.canvas().objects();
    const double s = m_gripReach;
    auto at = [&](double x, double y) { grips.append(QRectF(x - s, y - s, 2 * s, 2 * s)); };
    for (int i = 0; i < objects.count(); ++i) {
        const VectorObject& o = objects.at(i);
        if (!o.selected)
            continue;
        if (o.kind == ObjectKind::Line) {
            at(o.rect.left, o.rect.top);
            at(o.rect.right, o.rect.bottom);
            continue;
        }
        const QRectF b(o.rect.normalized());
        const double cx = b.center().x(), cy = b.center().y();
        at(b.left(), b.top());
        at(cx, b.top());
        at(b.right(), b.top());
        at(b.right(), cy);
        at(b.right(), b.bottom());
        at(cx, b.bottom());
        at(b.left(), b.bottom());
        at(b.left(), cy);
    }
    return grips;
}

bool DrawingEditor::gripAt(QPointF pos, int& handle, int& grip) const
{
    const VectorObjectList& objects = m_context.document.canvas().objects();
    for (int i = objects.count() - 1; i >= 0; --i) {
        const VectorObject& o = objects.at(i);
        if (!o.selected || !o.flags.sizeable)
            continue;
        QList<QPointF> points;
        if (o.kind == ObjectKind::Line) {
            points = {QPointF(o.rect.left, o.rect.top), QPointF(o.rect.right, o.rect.bottom)};
        } else {
            const QRectF b(o.rect.normalized());
            const double cx = b.center().x(), cy = b.center().y();
            points = {b.topLeft(), {cx, b.top()}, b.topRight(), {b.right(), cy},
                      b.bottomRight(), {cx, b.bottom()}, b.bottomLeft(), {b.left(), cy}};
        }
        for (int g = 0; g < points.size(); ++g) {
            if (std::abs(pos.x() - points[g].x()) <= m_gripReach && std::abs(pos.y() - points[g].y()) <= m_gripReach) {
                handle = o.handle;
                grip = g;
                return true;
            }
        }
    }
    return false;
}

void DrawingEditor::resizeByGrip(VectorObject& o, int grip, QPointF pos)
{
    const QPoint p = nearestCorner(pos);
    if (o.kind == ObjectKind::Line) {
        if (grip == 0) {
            o.rect.left = p.x();
            o.rect.top = p.y();
        } else {
            o.rect.right = p.x();
            o.rect.bottom = p.y();
        }
        return;
    }
    const QRect b = o.rect.normalized();
    int l = b.left(), t = b.top(), r = b.left() + b.width(), bottom = b.top() + b.height();
    if (grip == 0 || grip == 6 || grip == 7)
        l = p.x();
    if (grip == 2 || grip == 3 || grip == 4)
        r = p.x();
    if (grip == 0 || grip == 1 || grip == 2)
        t = p.y();
    if (grip == 4 || grip == 5 || grip == 6)
        bottom = p.y();
    ObjectRect next{std::min(l, r), std::min(t, bottom), std::max(l, r), std::max(t, bottom)};
    next.right = std::max(next.right, next.left + 1);
    next.bottom = std::max(next.bottom, next.top + 1);
    o.rect = next;
}

void DrawingEditor::eraserStamp(QPoint at)
{
    // Mouse moves arrive far apart on a fast stroke: the stamps join the
    // previous position to this one, as the pen joins its points.
    const int radius = OptionRange::EraserRadius.clamp(eraser.radius);
    const EraserShape shape = EraserShape(eraser.shape);
    const int written = at == m_lastStamp ? eraseStamp(canvas(), at, radius, shape, background(), m_random)
                                          : eraseSegment(canvas(), m_lastStamp, at, radius, shape, background(), m_random);
    if (written > 0) {
        m_strokeChanged = true;
        emit m_context.document.canvasChanged();
    }
    m_lastStamp = at;
}

void DrawingEditor::sprayDab(QPoint at)
{
    const QList<QPoint> offsets = sprayOffsets(OptionRange::SprayRadius.clamp(spray.radius), m_random);
    sprayPointList.clear();
    for (const QPoint& o : offsets)
        sprayPointList << o.x() << o.y();
    if (paintSprayPoints(canvas(), at, offsets, colours.sprayColour) > 0) {
        m_strokeChanged = true;
        emit m_context.document.canvasChanged();
    }
}

void DrawingEditor::sprayTick()
{
    if (!hasFrame() || m_drag != Drag::Spray) {
        m_sprayTimer.stop();
        return;
    }
    // A sprayed dot is opaque like a dab's, or it would vanish on an erased spot.
    const QPoint offset = sprayOffset(OptionRange::SprayRadius.clamp(spray.radius), m_random);
    if (paintSprayPoints(canvas(), sprayPosition, {offset}, colours.sprayColour) > 0) {
        m_strokeChanged = true;
        emit m_context.document.canvasChanged();
    }
}

void DrawingEditor::startNewObject(QPointF pos)
{
    if (m_tool == Tool::Text)
        ApplyTextSettings();
    auto object = m_next.clone();
    object->kind = kindForTool(m_tool);
    object->handle = -1;
    object->selected = false;
    const QPoint p = nearestCorner(pos);
    object->rect = {p.x(), p.y(), p.x(), p.y()};
    if (m_tool == Tool::Pen) {
        const QPoint px = pixelAt(pos);
        object->points = {px};
        object->closed = false;
        object->rect = object->baseRect = boundsOf(object->points);
        m_drag = Drag::Pen;
    } else {
        m_drag = Drag::NewObject;
    }
    if (m_tool == Tool::Text) {
        object->text = text.text;
        object->layOutTextCurve();
    }
    m_interaction = drawInteraction(m_tool);
    m_dragHandle = canvas().objects().append(std::move(object));
    emit canvasRepaint();
}

void DrawingEditor::finishNewObject()
{
    VectorObjectList& objects = canvas().objects();
    VectorObject* o = objects.byHandle(m_dragHandle);
    if (!o)
        return;
    const QRect box = o->rect.normalized();
    bool tooSmall = false;
    if (o->kind == ObjectKind::Line)
        tooSmall = box.width() < 2 && box.height() < 2;
    else if (o->kind != ObjectKind::Polyline)
        tooSmall = box.width() < 2 || box.height() < 2;
    if (o->kind == ObjectKind::Text && tooSmall) {
        // A click places a box of the page's size, which then grows with
        // its text until the user sizes it.
        o->rect = ObjectRect::fromQRect(QRect(box.topLeft(), QSize(OptionRange::ObjectSize.clamp(text.width),
                                                                  OptionRange::ObjectSize.clamp(text.height))));
        tooSmall = false;
        m_growingTextBoxes.insert(o->handle);
        const QSize need = textBoxSizeFor(*o);
        o->resize(OptionRange::ObjectSize.clamp(std::max(o->rect.normalized().width(), need.width())),
                  OptionRange::ObjectSize.clamp(std::max(o->rect.normalized().height(), need.height())));
    }
    if (tooSmall) {
        objects.take(objects.indexOfHandle(m_dragHandle));
        m_interaction = Interaction::ObjectSelection;
        emit canvasRepaint();
        return;
    }
    objectCreated(m_dragHandle);
}

void DrawingEditor::finishPolyline()
{
    m_pendingPolyline = false;
    QList<QPoint> points;
    for (const QPointF& p : m_pending) {
        const QPoint px = pixelAt(p);
        if (points.isEmpty() || points.last() != px)
            points.append(px);
    }
    m_pending.clear();
    if (points.size() < 2 || !hasFrame()) {
        m_interaction = Interaction::ObjectSelection;
        emit canvasRepaint();
        return;
    }
    auto object = m_next.clone();
    object->kind = ObjectKind::Polyline;
    object->handle = -1;
    object->points = points;
    object->closed = false;
    object->rect = object->baseRect = boundsOf(points);
    objectCreated(canvas().objects().append(std::move(object)));
}

void DrawingEditor::objectCreated(int handle)
{
    VectorObjectList& objects = canvas().objects();
    VectorObject* o = objects.byHandle(handle);
    if (!o)
        return;
    m_interaction = Interaction::ObjectSelection;
    if (o->kind == ObjectKind::Polyline)
        PolylineArmed = true;
    objects.selectAll(false);
    o->selected = true;
    if (o->kind == ObjectKind::Box || o->kind == ObjectKind::RoundedBox || o->kind == ObjectKind::Ellipse) {
        UndoJournal::Suppress quiet(m_context.journal);
        const QRect box = o->rect.normalized();
        figures.width = OptionRange::ObjectSize.clamp(box.width());
        figures.height = OptionRange::ObjectSize.clamp(box.height());
        figures.x = box.x();
        figures.y = box.y();
    } else if (o->kind == ObjectKind::Text) {
        const QRect box = o->rect.normalized();
        text.width = OptionRange::ObjectSize.clamp(box.width());
        text.height = OptionRange::ObjectSize.clamp(box.height());
        text.x = box.x();
        text.y = box.y();
    }
    // The step is taken while the layer still lacks the object, so undoing it removes the object.
    recordStep();
    commitCanvas();
    emit panelsChanged();
    emit canvasRepaint();
}

void DrawingEditor::objectMovedOrResized(int handle)
{
    ObjectChanged = true;
    ChangedObject = handle;
    const VectorObject* o = canvas().objects().byHandle(handle);
    if (!o)
        return;
    FlagScope lock(PanelsLocked);
    UndoJournal::Suppress quiet(m_context.journal);
    fillPagesFrom(*o);
    emit panelsChanged();
}

void DrawingEditor::mouseDown(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!hasFrame())
        return;
    PanelsLocked = true;
    updatePointText(pos);
    if (button == Qt::MiddleButton && m_tool == Tool::Zoom) {
        chooseTool(Tool::Zoom);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const QPoint p = pixelAt(pos);
    m_pressPos = pos;
    m_strokeChanged = false;

    switch (m_tool) {
    case Tool::Eraser:
        m_area.clear();
        m_drag = Drag::Eraser;
        m_lastStamp = p;
        eraserStamp(p);
        return;
    case Tool::Fill:
        m_drag = Drag::Fill;
        if (floodFill(canvas(), p, colours.fillColour, OptionRange::FillTolerance.clamp(fill.tolerance)) > 0) {
            m_strokeChanged = true;
            emit m_context.document.canvasChanged();
        }
        return;
    case Tool::Spray:
        m_drag = Drag::Spray;
        sprayPosition = p;
        if (spray.progressive)
            m_sprayTimer.start();
        else
            sprayDab(p);
        return;
    case Tool::Zoom:
    case Tool::FreeHand:
        return; // the view zooms and scrolls
    case Tool::Effects:
        m_area.clear();
        m_drag = Drag::AreaRect;
        m_pending = {pos, pos};
        emit canvasRepaint();
        return;
    case Tool::Select: {
        VectorObjectList& objects = canvas().objects();
        if (FloatingPiece >= 0) {
            VectorObject* piece = objects.byHandle(FloatingPiece);
            if (!piece) {
                FloatingPiece = -1;
            } else {
                int handle = -1, grip = -1;
                if (gripAt(pos, handle, grip) && handle == FloatingPiece) {
                    m_drag = Drag::Resize;
                    m_dragHandle = handle;
                    m_grip = grip;
                    return;
                }
                const QRect r = piece->rect.normalized();
                const int outX = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
                const int outY = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
                if (std::max(outX, outY) == 0) {
                    m_drag = Drag::MoveObjects;
                    m_dragHandle = FloatingPiece;
                    m_moveStart = {{FloatingPiece, piece->rect}};
                    return;
                }
                if (std::max(outX, outY) <= kFloatingPieceMargin)
                    return;
                dropFloatingPiece();
                chooseTool(Tool::Select);
            }
        }
        if (FloatingPiece < 0 && m_area.contains(p)) {
            FloatingPiece = liftFloatingPiece(canvas(), m_area, background());
            m_area.clear();
            objects.selectAll(false);
            if (VectorObject* piece = objects.byHandle(FloatingPiece)) {
                piece->selected = true;
                m_drag = Drag::MoveObjects;
                m_dragHandle = FloatingPiece;
                m_moveStart = {{FloatingPiece, piece->rect}};
            }
            m_interaction = Interaction::ObjectSelection;
            emit m_context.document.canvasChanged();
            emit canvasRepaint();
            return;
        }
        switch (selectionShape) {
        case SelectionShape::Rectangle:
        case SelectionShape::Ellipse:
            m_area.clear();
            m_drag = selectionShape == SelectionShape::Rectangle ? Drag::AreaRect : Drag::AreaEllipse;
            m_pending = {pos, pos};
            break;
        case SelectionShape::Polygon:
            if (!m_pendingPolygon) {
                m_area.clear();
                m_pendingPolygon = true;
                m_pending = {pos, pos};
            } else {
                m_pending.last() = pos;
                m_pending.append(pos);
            }
            break;
        case SelectionShape::Lasso:
            m_area.clear();
            m_drag = Drag::Lasso;
            m_pending = {pos};
            break;
        case SelectionShape::MagicWand:
            m_area.selectMagicWand(canvas().bitmap(), p, OptionRange::FillTolerance.clamp(fill.tolerance));
            break;
        }
        emit canvasRepaint();
        return;
    }
    default:
        break;
    }

    // Vector tools and object selection.
    if (m_pendingPolyline) {
        m_pending.last() = pos;
        m_pending.append(pos);
        emit canvasRepaint();
        return;
    }
    VectorObjectList& objects = canvas().objects();
    int handle = -1, grip = -1;
    if (gripAt(pos, handle, grip)) {
        m_drag = Drag::Resize;
        m_dragHandle = handle;
        m_grip = grip;
        return;
    }
    const int index = objects.topmostAt(pos, m_gripReach);
    if (index >= 0) {
        VectorObject& o = objects.at(index);
        if (modifiers & Qt::ShiftModifier) {
            o.selected = !o.selected;
        } else if (!o.selected) {
            objects.selectAll(false);
            o.selected = true;
        }
        objectsSelected();
        if (o.selected && o.flags.movable) {
            m_drag = Drag::MoveObjects;
            m_dragHandle = o.handle;
            m_moveStart.clear();
            for (int i = 0; i < objects.count(); ++i)
                if (objects.at(i).selected && objects.at(i).flags.movable)
                    m_moveStart.append({objects.at(i).handle, objects.at(i).rect});
        }
        emit canvasRepaint();
        return;
    }
    if (!(modifiers & Qt::ShiftModifier))
        objects.selectAll(false);
    if (m_tool == Tool::Cursor) {
        m_area.clear();
        m_drag = Drag::AreaRect;
        m_pending = {pos, pos};
        emit canvasRepaint();
        return;
    }
    if (m_tool == Tool::Polyline) {
        PolylineArmed = false;
        m_pendingPolyline = true;
        m_pending = {pos, pos};
        m_interaction = Interaction::DrawPolyline;
        emit canvasRepaint();
        return;
    }
    startNewObject(pos);
}

void DrawingEditor::mouseMove(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!hasFrame())
        return;
    updatePointText(pos);
    const QPoint p = pixelAt(pos);
    VectorObjectList& objects = canvas().objects();
    switch (m_drag) {
    case Drag::None:
        if (m_pendingPolyline || m_pendingPolygon) {
            m_pending.last() = pos;
            emit canvasRepaint();
        }
        return;
    case Drag::Fill:
        return;
    case Drag::Eraser:
        if (p != m_lastStamp)
            eraserStamp(p);
        return;
    case Drag::Spray:
        sprayPosition = p;
        if (spray.progressive) {
            if (!m_sprayTimer.isActive())
                m_sprayTimer.start();
        } else {
            sprayDab(p);
        }
        return;
    case Drag::NewObject: {
        VectorObject* o = objects.byHandle(m_dragHandle);
        if (!o)
            return;
        const QPoint s = nearestCorner(m_pressPos);
        QPoint e = nearestCorner(pos);
        const bool figure = o->kind == ObjectKind::Box || o->kind == ObjectKind::RoundedBox || o->kind == ObjectKind::Ellipse;
        if (figure && (modifiers & Qt::ControlModifier)) {
            const int dx = e.x() - s.x(), dy = e.y() - s.y();
            const int side = std::max(std::abs(dx), std::abs(dy));
            e = s + QPoint(dx < 0 ? -side : side, dy < 0 ? -side : side);
        }
        if (o->kind == ObjectKind::Line)
            o->rect = {s.x(), s.y(), e.x(), e.y()};
        else
            o->rect = {std::min(s.x(), e.x()), std::min(s.y(), e.y()), std::max(s.x(), e.x()), std::max(s.y(), e.y())};
        emit canvasRepaint();
        return;
    }
    case Drag::Pen: {
        VectorObject* o = objects.byHandle(m_dragHandle);
        if (!o || (!o->points.isEmpty() && o->points.last() == p))
            return;
        o->points.append(p);
        o->rect = o->baseRect = boundsOf(o->points);
        emit canvasRepaint();
        return;
    }
    case Drag::MoveObjects: {
        const QPoint delta = nearestCorner(pos - m_pressPos);
        if (delta.isNull() && !ObjectChanged)
            return;
        for (const auto& [handle, start] : m_moveStart) {
            if (VectorObject* o = objects.byHandle(handle))
                o->rect = start.translated(delta.x(), delta.y());
        }
        objectMovedOrResized(m_dragHandle);
        emit canvasRepaint();
        return;
    }
    case Drag::Resize:
        if (VectorObject* o = objects.byHandle(m_dragHandle)) {
            m_growingTextBoxes.remove(m_dragHandle);
            resizeByGrip(*o, m_grip, pos);
            objectMovedOrResized(m_dragHandle);
            emit canvasRepaint();
        }
        return;
    case Drag::AreaRect:
    case Drag::AreaEllipse:
        m_pending.last() = pos;
        emit canvasRepaint();
        return;
    case Drag::Lasso:
        m_pending.append(pos);
        emit canvasRepaint();
        return;
    }
    Q_UNUSED(buttons);
}

void DrawingEditor::finishAreaDrag(QPointF pos)
{
    const QSize size = pictureSize();
    if (m_drag == Drag::Lasso) {
        m_pending.append(pos);
        m_area.selectPolygon(m_pending.toPolygon(), size);
    } else {
        const QRect r = QRect(pixelAt(m_pressPos), pixelAt(pos)).normalized();
        if (pixelAt(m_pressPos) == pixelAt(pos))
            m_area.clear(); // a click only clears the selection
        else if (m_drag == Drag::AreaEllipse)
            m_area.selectEllipse(r, size);
        else
            m_area.selectRect(r, size);
    }
    m_pending.clear();
}

void DrawingEditor::mouseUp(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(button);
    Q_UNUSED(modifiers);
    if (!hasFrame()) {
        m_drag = Drag::None;
        return;
    }
    updatePointText(pos);
    if ((m_tool == Tool::Eraser && eraser.shape == int(EraserShape::Scatter)) || (m_tool == Tool::Spray && !spray.progressive))
        sprayPointList.clear();
    m_sprayTimer.stop();
    if (isRasterStrokeTool(m_tool) && m_strokeChanged) {
        // The layer still holds the picture as it was before the stroke.
        recordStep();
        commitCanvas();
    }
    m_strokeChanged = false;

    const Drag drag = m_drag;
    switch (drag) {
    case Drag::NewObject:
    case Drag::Pen:
        m_drag = Drag::None;
        finishNewObject();
        break;
    case Drag::AreaRect:
    case Drag::AreaEllipse:
    case Drag::Lasso:
        finishAreaDrag(pos);
        break;
    default:
        break;
    }
    m_drag = Drag::None;

    if (ObjectChanged) {
        recordStep();
        if (VectorObject* o = canvas().objects().byHandle(ChangedObject)) {
            UndoJournal::Suppress quiet(m_context.journal);
            fillPagesFrom(*o);
            applyForKind(o->kind, ApplyTo::NextOnly);
        }
        commitCanvas();
        ObjectChanged = false;
        emit panelsChanged();
    }
    emit canvasRepaint();
}

void DrawingEditor::doubleClick(QPointF pos)
{
    if (!hasFrame())
        return;
    if (m_pendingPolyline) {
        m_pending.last() = pos;
        finishPolyline();
    } else if (m_pendingPolygon) {
        m_pendingPolygon = false;
        m_pending.last() = pos;
        m_area.selectPolygon(m_pending.toPolygon(), pictureSize());
        m_pending.clear();
        emit canvasRepaint();
    }
}

bool DrawingEditor::keyDelete()
{
    if (!hasFrame())
        return false;
    const int current = m_context.document.currentIndex();
    if (m_tool == Tool::Select) {
        if (FloatingPiece < 0) {
            if (m_area.isEmpty())
                return false;
            commitCanvas();
            m_context.journal.AddUndoStep(current, UndoOp::FramePicture, 1);
            clearSelectedArea(canvas(), m_area, background());
            m_area.clear();
        } else {
            commitCanvas();
            m_context.journal.AddUndoStep(current, UndoOp::FramePicture, 1);
            const int index = canvas().objects().indexOfHandle(FloatingPiece);
            if (index >= 0)
                canvas().objects().take(index);
            FloatingPiece = -1;
        }
        commitCanvas();
        emit m_context.document.canvasChanged();
        emit canvasRepaint();
        return true;
    }
    if (canvas().objects().selectedCount() == 0)
        return false;
    deleteSelectedObjects();
    return true;
}

} // namespace tessaly
