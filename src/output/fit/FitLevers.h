// What the size-limit search may change to make a GIF smaller, each lever
// listed from its mildest setting to its strongest, in the order in which
// the search prefers to use them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

namespace tessaly {

struct FitLevers {
    bool globalMap = false;  // one global colour map (lossless; taken when smaller)
    int lossy = 0;           // lossy LZW level, 0 … gif::kMaxLossyLevel
    int colourEntry = 0;     // Save As colour-count entry: 0 = 256 colours … 5 = 8 colours
    bool ditherOff = false;  // the chosen dithering turned off
    int dropEvery = 0;       // 0 keeps every frame; n ≥ 2 drops every n-th frame
    int scalePercent = 100;  // the pictures' size
    friend bool operator==(const FitLevers&, const FitLevers&) = default;
};

// The settings of the lossy, drop and scale levers, mildest first.
const std::vector<int>& fitLossySettings();
const std::vector<int>& fitDropSettings();
const std::vector<int>& fitScaleSettings();

class FitLeverText {
    Q_DECLARE_TR_FUNCTIONS(FitLeverText)

public:
    // "128 colours, every 3rd frame dropped, 80 % size": the levers moved
    // away from `start`, or "lossless optimisations only".
    static QString describe(const FitLevers& levers, const FitLevers& start);
};

} // namespace tessaly
