// Sizes that let the editor's pages hold their texts in every interface
// language at the window's smallest size.
#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QString>

namespace tessaly {

// A box for a picture size or position keeps room for five digits, the
// largest a GIF holds, however long the captions beside it grow.
inline void keepRoomForFiveDigits(QLineEdit* edit)
{
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    // QLineEdit keeps two pixels beside its text on either side.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("65535")) + 2 * frame + 4);
}

} // namespace tessaly
