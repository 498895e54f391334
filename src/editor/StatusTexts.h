// Texts of the status bar panels and of the frame thumbnails. They come from
// tr() so they follow the interface language.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tessaly {

class AnimationDocument;

struct StatusTexts {
    Q_DECLARE_TR_FUNCTIONS(StatusTexts)

public:
    QString version;     // "GIF version: GIF89a"
    QString canvasSize;  // "120 x 80", empty without frames
    QString frameCount;  // "Frames count: 3"
    QString length;      // "Length: 1.20 sec"
    QString frameNumber; // "Frame # 2 of 3"

    static StatusTexts build(const AnimationDocument& document);
    static QString frameNumberText(int currentIndex, int frameCount);
};

struct ThumbnailTexts {
    Q_DECLARE_TR_FUNCTIONS(ThumbnailTexts)

public:
    // "0.30 sec": the delay in seconds with two decimals, a comma in Russian.
    static QString delayText(int delayHundredths);
    // "№ 1": the 1-based frame number.
    static QString numberText(int index);
};

} // namespace tessaly
