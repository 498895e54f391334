// Canvas input of the tools that select an area of the picture: the
// selection tool (rectangle, ellipse, polygon, lasso, magic wand, and the
// floating piece it lifts), the effects tool (a rectangle) and "Select an
// object" (picks objects; a drag over empty picture selects a rectangle).
#pragma once

#include "editor/tools/ToolInput.h"

namespace tessaly {

class AreaSelectionInput : public ToolInput {
public:
    using ToolInput::ToolInput;

    void press(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void move(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void release(QPointF pos) override;
    void doubleClick(QPointF pos) override;
    // With the selection tool: clears the selected area to the background,
    // or deletes the floating piece.
    bool deleteKey() override;

private:
    void pressWithSelectionTool(QPointF pos);
    // Returns true when the press was used by the floating piece.
    bool pressNearFloatingPiece(QPointF pos);
    void startRubberBand(QPointF pos, Drag drag);
};

} // namespace tessaly
