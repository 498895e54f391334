// Lever settings and their description.
#include "output/fit/FitLevers.h"

#include <QStringList>

namespace tessaly {

const std::vector<int>& fitLossySettings()
{
    static const std::vector<int> settings{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200};
    return settings;
}

// Sorted by effect, not by number: 0 drops nothing, 10 loses a tenth of the frames and 2 loses
// half. The search bisects by position and relies on this order.
const std::vector<int>& fitDropSettings()
{
    static const std::vector<int> settings{0, 10, 8, 6, 5, 4, 3, 2};
    return settings;
}

const std::vector<int>& fitScaleSettings()
{
    static const std::vector<int> settings{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    return settings;
}

namespace {

// 2 and 3 need their own English endings; "th" suits the other settings in the list.
QString droppedText(int every)
{
    switch (every) {
    case 2: return FitLeverText::tr("every 2nd frame dropped");
    case 3: return FitLeverText::tr("every 3rd frame dropped");
    default: return FitLeverText::tr("every %1th frame dropped").arg(every);
    }
}

} // namespace

QString FitLeverText::describe(const FitLevers& levers, const FitLevers& start)
{
    QStringList parts;
    if (levers.lossy != start.lossy)
        parts << tr("lossy %1").arg(levers.lossy);
    // Each entry halves the count: 256 >> 1 is 128 and 256 >> 5 is 8. This holds for entries 0 to
    // 5, the range in which the search moves this lever.
    if (levers.colourEntry != start.colourEntry)
        parts << tr("%1 colours").arg(256 >> levers.colourEntry);
    if (levers.ditherOff && !start.ditherOff)
        parts << tr("no dithering");
    if (levers.dropEvery != start.dropEvery && levers.dropEvery >= 2)
        parts << droppedText(levers.dropEvery);
    if (levers.scalePercent != start.scalePercent)
        parts << tr("%1 % size").arg(levers.scalePercent);
    return parts.isEmpty() ? tr("lossless optimisations only") : parts.join(QStringLiteral(", "));
}

} // namespace tessaly
