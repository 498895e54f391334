// Sizes for the panels.
#include "editor/ShownSizes.h"

#include "document/AnimationDocument.h"

namespace tessaly {

// Takes the largest width and largest height separately, so pictures of 100 x 20 and 30 x 80 give
// 100 x 80.
QSize shownCanvasSize(const AnimationDocument& document)
{
    QSize size;
    for (int i = 0; i < document.frameCount(); ++i)
        size = size.expandedTo(document.pictureSize(i));
    return size;
}

QSize shownFrameSize(const AnimationDocument& document, int index)
{
    return document.pictureSize(index);
}

} // namespace tessaly
