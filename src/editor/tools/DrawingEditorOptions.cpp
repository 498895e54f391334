// The drawing editor's option pages: the setters of the tools' options, the
// apply operations that write them to the next object and the selected
// objects (one undo step per burst of changes), the presets and the text.
#include "editor/tools/DrawingEditor.h"
#include "editor/tools/DrawingEditorDetail.h"

#include "document/AnimationDocument.h"
#include "document/LayerView.h"
#include "editor/tools/TextBoxFit.h"
#include "undo/UndoJournal.h"

#include <cmath>

namespace tessaly {

using namespace drawing_editor_detail;

// Carries the option pages to the vector objects. A setter stores the page's values, an apply
// function calls panelChangePrologue and then has forTargets write them to the next object and, if
// asked, the selected ones; the signal to the widgets comes last. The prologue has to run before
// the writes so that the undo step precedes the change. Apart from applyPen, the apply functions
// write to objects only under their own tools, so values set under another tool stay on the page.
// The pen, figure, line and text presets fill a page and take the same path.
void DrawingEditor::panelChangePrologue(ApplyTo target)
{
    if (target == ApplyTo::NextOnly || !hasFrame())
        return;
    const VectorObjectList& objects = canvas().objects();
    if (objects.selectedCount() == 0)
        return;
    // The running timer marks a burst: the first change takes the step and starts it, and changes
    // that arrive while it runs fall through both branches. Dragging a slider through twenty
    // values within that time therefore gives one step, not twenty.
    if (!m_vectTimer.isActive() && !m_state.PanelsLocked && !m_state.NoPresetUndo) {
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
    // The next object is written first and for either target, even without a frame, so objects
    // drawn later start from the current settings.
    write(m_next);
    if (target == ApplyTo::NextAndSelected && hasFrame()) {
        VectorObjectList& objects = canvas().objects();
        for (int i = 0; i < objects.count(); ++i)
            if (objects.at(i).selected)
                write(objects.at(i));
    }
    emit canvasRepaint();
}

// --- tool options ----------------------------------------------------------------

void DrawingEditor::setFigures(const FigureOptions& options)
{
    m_figures = options;
    // Under a tool that is not a figure tool this returns at once, and only the page keeps the
    // values.
    applyFigures(ApplyTo::NextAndSelected);
    emit panelsChanged();
}

void DrawingEditor::setKeepAspectRatio(bool on)
{
    m_figures.keepAspectRatio = on;
    emit panelsChanged();
}

void DrawingEditor::setLine(const LineOptions& options)
{
    m_line = options;
    applyLine(ApplyTo::NextAndSelected);
    emit panelsChanged();
}

void DrawingEditor::setPen(const PenOptions& options)
{
    m_pen = options;
    applyPen(ApplyTo::NextAndSelected);
    emit panelsChanged();
}

// Spray, fill and eraser options are only stored. No object is written, so these setters need no
// prologue and take no undo step.
void DrawingEditor::setSpray(const SprayOptions& options)
{
    m_spray = options;
    emit panelsChanged();
}

void DrawingEditor::setFill(const FillOptions& options)
{
    m_fill = options;
    emit panelsChanged();
}

void DrawingEditor::setEraser(const EraserOptions& options)
{
    m_eraser = options;
    emit panelsChanged();
}

void DrawingEditor::setTextOptions(const TextOptions& options)
{
    m_text = options;
    applyText(ApplyTo::NextAndSelected);
    emit panelsChanged();
}

void DrawingEditor::setColours(const ColourPanel& colours)
{
    m_colours = colours;
    // The colours are written by the apply function of the chosen tool, together with the rest of
    // that tool's page. The default case also receives tools without objects, such as Spray;
    // applyFigures then returns before it writes anything.
    switch (m_tool) {
    case Tool::Pen:
    case Tool::Polyline: applyPen(ApplyTo::NextAndSelected); break;
    case Tool::Line: applyLine(ApplyTo::NextAndSelected); break;
    case Tool::Text: applyText(ApplyTo::NextAndSelected); break;
    default: applyFigures(ApplyTo::NextAndSelected); break;
    }
    emit panelsChanged();
}

void DrawingEditor::setTextFont(const FontData& font)
{
    m_textFont = font;
    // Reaches objects only under the Text tool; otherwise the font waits in m_textFont until the
    // next applyText that runs there.
    applyText(ApplyTo::NextAndSelected);
    emit panelsChanged();
}

// --- apply operations -------------------------------------------------------------

void DrawingEditor::ApplyPenSettings(ApplyTo target)
{
    applyPen(target);
    emit panelsChanged();
}

void DrawingEditor::ApplyFigureSettings(ApplyTo target)
{
    // applyFigures makes the same test, but returning here also saves the widgets a refill when
    // nothing was applied.
    if (!isFigureTool(m_tool))
        return;
    applyFigures(target);
    emit panelsChanged();
}

void DrawingEditor::ApplyLineSettings(ApplyTo target)
{
    applyLine(target);
    emit panelsChanged();
}

void DrawingEditor::ApplyTextSettings(ApplyTo target)
{
    if (m_tool != Tool::Text)
        return;
    applyText(target);
    emit panelsChanged();
}

void DrawingEditor::applyPen(ApplyTo target)
{
    panelChangePrologue(target);
    // No tool test guards this write, unlike in the other three apply functions: the caller
    // decides whether the pen page is meant for the current selection.
    forTargets(target, [this](VectorObject& o) {
        o.penWidth = OptionRange::Thickness.clamp(m_pen.thickness);
        o.penColour = m_colours.lineColour;
        o.penStyle = penStyleForEntry(m_pen.penStyle);
        o.moveTo(m_pen.x, m_pen.y);
        o.transparency = shownTransparency(OptionRange::Transparency.clamp(m_pen.transparency));
        o.shadow.enabled = m_pen.shadow;
        o.boxHighlight = false;
    });
    // Worked out again from the page after each change, so the gallery follows values set by hand
    // as well as chosen presets.
    m_state.presetIndexes[DrawingState::PenGallery] = matchPenPreset(m_pen);
}

void DrawingEditor::applyFigures(ApplyTo target)
{
    if (!isFigureTool(m_tool))
        return;
    panelChangePrologue(target);
    forTargets(target, [this](VectorObject& o) {
        const FigureOptions& f = m_figures;
        o.penWidth = OptionRange::Thickness.clamp(f.thickness);
        o.penColour = m_colours.lineColour;
        o.brushColour = m_colours.brushColour;
        o.brushStyle = brushStyleForEntry(f.fillStyle);
        o.transparency = shownTransparency(OptionRange::Transparency.clamp(f.transparency));
        o.shadow.enabled = f.shadow;
        o.boxHighlight = false;
        // Size and position are compared first, so a change of colour or thickness alone does not
        // call resize or moveTo. The normalized box is used because a figure's corners may be
        // stored in either order.
        const QRect box = o.rect.normalized();
        const int w = OptionRange::ObjectSize.clamp(f.width);
        const int h = OptionRange::ObjectSize.clamp(f.height);
        if (box.width() != w || box.height() != h)
            o.resize(w, h);
        if (box.x() != f.x || box.y() != f.y)
            o.moveTo(f.x, f.y);
        // The clear line option wins over the chosen line style, which stays on the page and
        // returns when the option is switched off.
        o.penStyle = f.clearLine ? PenStyle::Clear : penStyleForEntry(f.lineStyle);
    });
    m_state.presetIndexes[DrawingState::FigureGallery] = matchFigurePreset(m_figures);
}

void DrawingEditor::applyLine(ApplyTo target)
{
    if (m_tool == Tool::Line) {
        panelChangePrologue(target);
        forTargets(target, [this](VectorObject& o) {
            const LineOptions& l = m_line;
            o.penWidth = OptionRange::Thickness.clamp(l.thickness);
            o.penColour = m_colours.lineColour;
            o.brushColour = m_colours.brushColour;
            o.brushStyle = brushStyleForEntry(l.brushStyle);
            o.penStyle = penStyleForEntry(l.lineStyle);
            o.transparency = shownTransparency(OptionRange::Transparency.clamp(l.transparency));
            o.shadow.enabled = l.shadow;
            o.moveTo(l.x, l.y);
            o.beginShape = arrowForEntry(l.beginArrow);
            o.endShape = arrowForEntry(l.endArrow);
        });
    }
    // Outside the tool test on purpose of the gallery: its index follows the line page even when
    // no object was written.
    m_state.presetIndexes[DrawingState::LineGallery] = matchLinePreset(m_line);
}

void DrawingEditor::applyText(ApplyTo target)
{
    if (m_tool != Tool::Text)
        return;
    panelChangePrologue(target);
    forTargets(target, [this](VectorObject& o) {
        // The address tells the next object apart from the real ones: it takes the text settings
        // whatever its kind, while selected objects of other kinds are left alone.
        if (&o != &m_next && o.kind != ObjectKind::Text)
            return; // text layout means nothing to other kinds
        const TextOptions& t = m_text;
        o.curveShape = curveForEntry(t.textStyle);
        o.frontPosition = t.frontPosition;
        o.phase = OptionRange::TextAngle.clamp(t.phase);
        // Stored in tenths of the page's unit: 45 on the page, if within the range, becomes 450.
        o.characterRotation = OptionRange::TextAngle.clamp(t.rotation) * 10;
        o.brushStyle = BrushStyle::Clear;
        o.penStyle = PenStyle::Clear;
        o.font = m_textFont;
        o.stretch = t.stretch;
        o.penColour = m_colours.fontColour;
        o.transparency = t.shownTransparency();
        o.shadow.enabled = t.shadow;
        const QRect box = o.rect.normalized();
        const int w = OptionRange::ObjectSize.clamp(t.width);
        const int h = OptionRange::ObjectSize.clamp(t.height);
        if (box.width() != w || box.height() != h) {
            o.resize(w, h);
            // growTextBoxes copies its own result to the page, so the sizes match on the next pass
            // and a grown box is not mistaken for one sized by the user.
            m_state.growingTextBoxes.remove(o.handle); // a size set on the page is the user's
        }
        if (box.x() != t.x || box.y() != t.y)
            o.moveTo(t.x, t.y);
        o.boxHighlight = false;
        // Comes last so that the curve is laid out with the new font, shape, angles and box.
        o.layOutTextCurve();
    });
    // Growing looks only at selected objects, so there is nothing to do when just the next object
    // was written.
    if (target == ApplyTo::NextAndSelected)
        growTextBoxes(); // a larger font needs a larger box
}

void DrawingEditor::applyPresetWithoutStep(const std::function<void()>& apply)
{
    // A preset chosen with nothing selected only styles the next object.
    FlagScope noUndo(m_state.NoPresetUndo);
    // FlagScope has just set the flag to true; this line puts in the real condition, and the
    // scope's part is to restore the old value on return. With a selection the flag is false, and
    // the preset can take an undo step like any other change.
    m_state.NoPresetUndo = !hasFrame() || canvas().objects().selectedCount() == 0;
    apply();
    emit panelsChanged();
}

void DrawingEditor::ApplyPenPreset(int entry)
{
    if (entry < 0 || entry >= kPenGallerySize)
        return;
    // The gallery index is not set here, because applyPen finds it by matching the changed page.
    applyPresetWithoutStep([&] {
        applyPenPreset(m_pen, entry);
        applyPen(ApplyTo::NextAndSelected);
    });
}

void DrawingEditor::ApplyFigurePreset(int entry)
{
    if (entry < 0 || entry >= int(kFigureGallery.size()))
        return;
    applyPresetWithoutStep([&] {
        applyFigurePreset(m_figures, entry);
        // Lasts only when applyFigures returns early under another tool; under a figure tool the
        // match at its end replaces this index.
        m_state.presetIndexes[DrawingState::FigureGallery] = entry;
        applyFigures(ApplyTo::NextAndSelected);
    });
}

void DrawingEditor::ApplyLinePreset(int entry)
{
    if (entry < 0 || entry >= int(kLineGallery.size()))
        return;
    applyPresetWithoutStep([&] {
        applyLinePreset(m_line, entry);
        applyLine(ApplyTo::NextAndSelected);
    });
}

void DrawingEditor::ApplyTextPreset(int entry)
{
    if (entry < 0 || entry >= kTextGallerySize)
        return;
    applyPresetWithoutStep([&] {
        // Converts pixels at 96 per inch to points at 72 per inch: 16 pixels give 12 points, and
        // 15 give 11.25, rounded to 11. A stretched font has height 0 and so falls back to 12.
        const int points =
            m_textFont.pixelHeight() > 0 ? int(std::lround(m_textFont.pixelHeight() * 72.0 / 96.0)) : 12;
        applyTextPreset(m_text, entry, points);
        // applyText does not match text presets, so this index stays as set.
        m_state.presetIndexes[DrawingState::TextGallery] = entry;
        applyText(ApplyTo::NextAndSelected);
    });
}

void DrawingEditor::ApplySelectionShape(int entry)
{
    if (entry < 0 || entry >= kSelectionGallerySize)
        return;
    m_selectionShape = SelectionShape(entry);
    // Points already clicked belong to the previous shape, so the unfinished polygon is dropped
    // before the new shape is used.
    m_state.pendingPolygon = false;
    m_state.pending.clear();
    m_cursor = "SELECTION";
    emit panelsChanged();
}

void DrawingEditor::ApplyEraserPreset(int entry)
{
    if (entry < 0 || entry >= kEraserGallerySize)
        return;
    // The shape is the gallery entry itself, so the option and the gallery index are set together.
    m_eraser.shape = entry;
    m_state.presetIndexes[DrawingState::EraserGallery] = entry;
    emit panelsChanged();
}

void DrawingEditor::ApplySprayPreset(int entry)
{
    if (entry < 0 || entry >= int(kSprayGallery.size()))
        return;
    m_colours.sprayColour = kSprayGallery[size_t(entry)];
    emit panelsChanged();
}

void DrawingEditor::ApplyFillPreset(int entry)
{
    if (entry < 0 || entry >= int(kFillGallery.size()))
        return;
    m_colours.fillColour = kFillGallery[size_t(entry)];
    emit panelsChanged();
}

void DrawingEditor::setTextStretch(bool on)
{
    m_text.stretch = on;
    // The value 16 is a pixel height: 16 * 72 / 96 = 12. Switching stretch off brings back this
    // size, not the one used before.
    m_textFont.height = on ? 0 : -16; // 12 points
    applyText(ApplyTo::NextAndSelected);
    emit panelsChanged();
}

void DrawingEditor::setText(const QString& newText)
{
    m_text.text = newText;
    // Set before the frame test, so the next text object gets the text even when there is no frame
    // yet.
    m_next.text = newText;
    if (!hasFrame())
        return;
    VectorObjectList& objects = canvas().objects();
    bool any = false;
    // The prologue counts selected objects of every kind, so without this search a selection of
    // boxes alone would cost an undo step that changes nothing.
    for (int i = 0; i < objects.count(); ++i)
        any = any || (objects.at(i).selected && objects.at(i).kind == ObjectKind::Text);
    if (!any)
        return;
    panelChangePrologue(ApplyTo::NextAndSelected);
    for (int i = 0; i < objects.count(); ++i)
        if (objects.at(i).selected && objects.at(i).kind == ObjectKind::Text)
            objects.at(i).text = newText;
    // The text page shows the box size, so it needs a refill only when a box grew.
    if (growTextBoxes())
        emit panelsChanged();
    emit canvasRepaint();
}

bool DrawingEditor::growTextBoxes()
{
    if (!hasFrame() || m_state.growingTextBoxes.isEmpty())
        return false;
    bool grown = false;
    VectorObjectList& objects = canvas().objects();
    for (int i = 0; i < objects.count(); ++i) {
        VectorObject& o = objects.at(i);
        // A box grows only while its handle is in growingTextBoxes; applyText removes the handle
        // once the page sets another size.
        if (!o.selected || o.kind != ObjectKind::Text || !m_state.growingTextBoxes.contains(o.handle))
            continue;
        const QSize need = textBoxSizeFor(o);
        const QRect box = o.rect.normalized();
        // Each side is handled alone and does not shrink to fit the text: a box of 100 by 20 whose
        // text needs 130 by 18 becomes 130 by 20, if the range allows it.
        const int w = OptionRange::ObjectSize.clamp(std::max(box.width(), need.width()));
        const int h = OptionRange::ObjectSize.clamp(std::max(box.height(), need.height()));
        // Also ends the growth at the upper limit: once the box has the largest allowed size, a
        // longer text changes nothing and reports no growth.
        if (w == box.width() && h == box.height())
            continue;
        o.resize(w, h);
        // The page shows the box, so its next change does not shrink it back.
        m_text.width = w;
        m_text.height = h;
        grown = true;
    }
    return grown;
}

} // namespace tessaly
