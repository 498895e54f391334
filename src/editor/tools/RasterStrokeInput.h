// Canvas input of the raster tools that paint while the button is down:
// eraser stamps, spray dabs (or the progressive spray's timer) and the flood
// fill. A stroke that changed pixels records one step at mouse-up and then
// reaches the layer and the strip.
#pragma once

#include "editor/tools/ToolInput.h"

namespace tessaly {

class RasterStrokeInput : public ToolInput {
public:
    using ToolInput::ToolInput;

    void press(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void move(QPointF pos, Qt::KeyboardModifiers modifiers) override;
    void release(QPointF pos) override;

    // One dot of the progressive spray around the last spray position.
    void sprayTick();

private:
    void eraserStamp(QPoint at);
    void sprayDab(QPoint at);
    void painted(int pixels);
};

} // namespace tessaly
