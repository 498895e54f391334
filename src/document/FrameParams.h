// The per-frame parameter record. Field names follow the GIF image-block
// parameters they become; frame 0's record also carries the file-level values.
#pragma once

#include "document/Colour.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tessaly {

// GIF disposal methods as stored in GIF_Action.
enum Disposal : uint8_t {
    DisposalNone = 0,
    DisposalLeave = 1,
    DisposalBackground = 2,
    DisposalPrevious = 3,
};

struct FrameParams {
    QString FileName;            // frame 0: the document's file name
    int32_t Width = 0;           // picture size as loaded or made
    int32_t Height = 0;
    int32_t GIF_WinWidth = 0;    // frame 0: the canvas (logical screen) size
    int32_t GIF_WinHeight = 0;
    int32_t GIF_XPos = 0;
    int32_t GIF_YPos = 0;
    int32_t GIF_DelayTime = 0;   // hundredths of a second
    uint8_t GIF_Action = DisposalNone;
    bool GIF_Interlaced = false;
    bool GIF_FlagTranspColor = false;
    RgbTriple GIF_TranspColor;
    RgbTriple GIF_Background;    // frame 0: the animation's background
    int32_t GIF_Ratio = 0;       // frame 0: aspect-ratio byte of the screen descriptor
    QStringList GIF_Comments;
    int32_t SamplesPerPixel = 0; // frame 0: the animation's colour count
    int32_t BitsPerSample = 0;   // frame 0: bits per pixel
    int32_t ColorMapCount = 0;   // entries in the frame's own palette, 0 when none

    friend bool operator==(const FrameParams&, const FrameParams&) = default;

    // The values a new frame takes over from a neighbouring frame.
    void copyNeighbourValues(const FrameParams& from)
    {
        Width = from.Width;
        Height = from.Height;
        GIF_WinWidth = from.GIF_WinWidth;
        GIF_WinHeight = from.GIF_WinHeight;
        GIF_XPos = from.GIF_XPos;
        GIF_YPos = from.GIF_YPos;
        GIF_Action = from.GIF_Action;
        GIF_Interlaced = from.GIF_Interlaced;
        GIF_DelayTime = from.GIF_DelayTime;
        GIF_Background = from.GIF_Background;
        GIF_TranspColor = from.GIF_TranspColor;
        GIF_FlagTranspColor = from.GIF_FlagTranspColor;
    }
};

} // namespace tessaly
