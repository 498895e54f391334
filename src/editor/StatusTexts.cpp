// Status and thumbnail texts.
#include "editor/StatusTexts.h"

#include "app/InterfaceLanguage.h"
#include "document/AnimationDocument.h"
#include "editor/ShownSizes.h"

namespace tessaly {

namespace {

// Fixed two decimals with the given separator, whatever the system locale.
QString twoDecimals(long long hundredths, QChar separator)
{
    // The sign is split off first because integer division would lose it: -5 / 100 is 0, while
    // this gives "-0.05".
    const bool negative = hundredths < 0;
    const long long magnitude = negative ? -hundredths : hundredths;
    // The remainder is padded to two digits, so 1205 becomes "12", the separator and "05" rather
    // than "12.5".
    return QStringLiteral("%1%2%3%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(separator)
        .arg(int(magnitude % 100), 2, 10, QChar('0'));
}

} // namespace

StatusTexts StatusTexts::build(const AnimationDocument& document)
{
    StatusTexts texts;
    texts.version = tr("GIF version: %1").arg(QStringLiteral("GIF89a"));
    const int count = document.frameCount();
    if (count > 0) {
        const QSize canvas = shownCanvasSize(document);
        texts.canvasSize = QStringLiteral("%1 x %2").arg(canvas.width()).arg(canvas.height());
    }
    texts.frameCount = tr("Frames count: %1").arg(count);
    long long total = 0;
    for (int i = 0; i < count; ++i)
        total += document.params(i).GIF_DelayTime;
    texts.length = tr("Length: %1 sec").arg(twoDecimals(total, QChar('.')));
    texts.frameNumber = frameNumberText(document.currentIndex(), count);
    return texts;
}

QString StatusTexts::frameNumberText(int currentIndex, int frameCount)
{
    //: The sign before the frame number; Russian uses "№".
    const QString sign = tr("#");
    // The index is zero-based, so -1 for no current frame shows as 0.
    return tr("Frame %1 %2 of %3").arg(sign).arg(currentIndex + 1).arg(frameCount);
}

QString ThumbnailTexts::delayText(int delayHundredths)
{
    // The Russian strip has always written a decimal comma; English writes
    // the point its status bar uses.
    const QChar separator = CurrentInterfaceLanguage() == InterfaceLanguage::Russian ? QChar(',') : QChar('.');
    return tr("%1 sec").arg(twoDecimals(delayHundredths, separator));
}

QString ThumbnailTexts::numberText(int index)
{
    return QStringLiteral("№ %1").arg(index + 1);
}

} // namespace tessaly
