// Builds small documents for tests: frame i is a solid picture whose FileName
// is "f<i>", so the frame order can be read back from the names.
#pragma once

#include "document/AnimationDocument.h"

#include <QStringList>

namespace tessaly::test {

inline void fillDocument(AnimationDocument& doc, int count, int width = 8, int height = 6)
{
    doc.clearDocument();
    for (int i = 0; i < count; ++i) {
        QImage picture(width, height, QImage::Format_RGB888);
        picture.fill(QColor::fromHsv((i * 47) % 360, 200, 200));
        FrameParams p;
        p.FileName = QStringLiteral("f%1").arg(i);
        p.Width = p.GIF_WinWidth = width;
        p.Height = p.GIF_WinHeight = height;
        p.GIF_DelayTime = 10;
        doc.appendFrame(picture, p);
    }
    if (count > 0) {
        doc.setCurrentIndex(0);
        doc.loadFrameLayer(0);
    }
    doc.flags().DocumentOpen = count > 0;
}

// The frame order as original numbers, e.g. {1, 3, 0, 2, 4}.
inline QList<int> frameOrder(const AnimationDocument& doc)
{
    QList<int> order;
    for (int i = 0; i < doc.frameCount(); ++i)
        order.append(doc.params(i).FileName.mid(1).toInt());
    return order;
}

} // namespace tessaly::test
