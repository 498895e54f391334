// The canvas input of one family of drawing tools (figures, pen and
// polyline, area selection, raster strokes). The drawing editor checks the
// frame, keeps the point panel and passes each event to the handler of the
// chosen tool; the handlers share the editor's DrawingState. This base
// carries what several families share: grips, picking, moving and resizing
// objects.
#pragma once

#include "document/Colour.h"
#include "editor/tools/DrawingState.h"
#include "editor/tools/DrawingTools.h"
#include "editor/tools/RasterTools.h"

#include <QPointF>
#include <QSize>
#include <Qt>

class QTimer;

namespace tessaly {

class AnimationDocument;
class AreaSelection;
class DrawingEditor;
class LayerView;

class ToolInput {
public:
    using Drag = DrawingState::Drag;

    explicit ToolInput(DrawingEditor& editor) : m_editor(editor) {}
    virtual ~ToolInput() = default;
    ToolInput(const ToolInput&) = delete;
    ToolInput& operator=(const ToolInput&) = delete;

    // Positions in picture pixels; the editor has made sure a frame is shown.
    // A left-button press (the press position is in state().pressPos).
    virtual void press(QPointF pos, Qt::KeyboardModifiers modifiers) = 0;
    // A move with or without a button: carries on the shared drags.
    virtual void move(QPointF pos, Qt::KeyboardModifiers modifiers);
    // The button went up; the editor then ends the drag and records a move.
    virtual void release(QPointF pos) { Q_UNUSED(pos); }
    virtual void doubleClick(QPointF pos) { Q_UNUSED(pos); }
    // Delete on the canvas; returns whether it was used. Deletes the
    // selected objects.
    virtual bool deleteKey();

protected:
    // A press on a grip starts a resize, on an object selects it (Shift adds
    // or removes it) and starts moving the selected ones. False when the
    // press hit neither.
    bool pressOnObject(QPointF pos, Qt::KeyboardModifiers modifiers);
    bool gripAt(QPointF pos, int& handle, int& grip) const;
    void startResize(int handle, int grip);
    void startMove(int handle);

    DrawingEditor& editor() { return m_editor; }
    DrawingState& state();
    bool hasFrame() const;
    LayerView& canvas();
    AnimationDocument& document();
    AreaSelection& area();
    RandomSource& random();
    QTimer& sprayTimer();
    VectorObject& nextObject();
    void setInteraction(Interaction interaction);
    Tool tool() const;
    QSize pictureSize();
    ColourValue background();
    // The frame's step before a change of its layer.
    void recordStep();
    void commitCanvas();
    void objectCreated(int handle);
    void objectMovedOrResized(int handle);
    void dropFloatingPiece();
    void repaint();

private:
    void resizeByGrip(VectorObject& object, int grip, QPointF pos);

    DrawingEditor& m_editor;
};

} // namespace tessaly
