// Canvas input of the figure tools (rectangle, rounded rectangle, ellipse),
// the line and the text tool: a press on an object picks it, elsewhere a
// drag draws a new object of the tool's kind.
#pragma once

#include "editor/tools/ToolInput.h"

namespace tessaly {

class FigureInput : public ToolInput {
public:
    using ToolInput::ToolInput;

    void press(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void move(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void release(QPointF pos) override;

private:
    void startObject(QPointF pos);
    void finishObject();
};

} // namespace tessaly
