// Canvas input of the pen and the polyline tool: the pen draws a polyline
// that ends on release, the polyline tool adds a corner per click and ends
// on a double click.
#pragma once

#include "editor/tools/ToolInput.h"

namespace tessaly {

class PenInput : public ToolInput {
public:
    using ToolInput::ToolInput;

    void press(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void move(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void release(QPointF pos) override;
    void doubleClick(QPointF pos) override;

    // Ends the polyline being clicked (also when another tool is chosen);
    // fewer than two distinct corners draw nothing.
    void finishPolyline();

private:
    void startStroke(QPointF pos);
};

} // namespace tessaly
