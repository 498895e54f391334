// The 852-byte frame record that a project block carries as the user data of
// its frame bitmap object: the frame's parameters, its index in the document
// and, in frame 0's record, the animation-level values.
#pragma once

#include "document/Colour.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tessaly {

struct FrameRecord {
    static constexpr int kSize = 852;
    static constexpr int kShortStringBytes = 255;

    // Offsets of the fields within the record.
    enum Offset : int {
        FileNameAt = 0,
        BitmapObjectAt = 256,
        CanvasWidthAt = 264,
        CanvasHeightAt = 268,
        RepeatCountAt = 272,
        BackgroundAt = 276,
        AnimationCommentAt = 279,
        AspectRatioAt = 536,
        ColourCountAt = 540,
        BitsPerPixelAt = 544,
        WidthAt = 548,
        HeightAt = 552,
        LeftAt = 556,
        TopAt = 560,
        SizeToAllFramesAt = 564,
        DisposalAt = 568,
        InterlacedAt = 572,
        FrameCommentAt = 573,
        DelayAt = 832,
        TransparentAt = 836,
        TransparentColourAt = 837,
        PaletteSizeAt = 840,
        FrameIndexAt = 844,
    };

    QByteArray fileName;          // short strings hold at most 255 bytes
    int32_t bitmapObject = 0;     // handle of the object that carries this record
    int32_t canvasWidth = 0;      // frame 0 only
    int32_t canvasHeight = 0;     // frame 0 only
    int32_t repeatCount = 0;      // frame 0 only; 0 repeats forever
    RgbTriple background;
    QByteArray animationComment;  // frame 0 only
    int32_t aspectRatio = 0;      // frame 0 only
    int32_t colourCount = 0;
    int32_t bitsPerPixel = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    bool sizeToAllFrames = false;
    int32_t disposal = 0;
    bool interlaced = false;
    QByteArray frameComment;
    int32_t delay = 0;
    bool transparent = false;
    // With `transparent`: the picture's pixels of the transparent colour are
    // see-through as well as those its alpha clears (stored as 1, what every
    // earlier project holds); false (stored as 2): its alpha alone says.
    bool keyedPixels = true;
    RgbTriple transparentColour;
    int32_t paletteSize = 0;
    int32_t frameIndex = 0;

    QByteArray encode() const;
    // `bytes` must hold exactly kSize bytes; any content decodes.
    static FrameRecord decode(const QByteArray& bytes);
};

// Text to the 8-bit form of short strings, cut to 255 bytes without
// splitting a character.
QByteArray shortStringFromText(const QString& text);
QString textFromShortString(const QByteArray& bytes);

// Comment lines are stored joined with CR LF.
QString joinCommentLines(const QStringList& lines);
QStringList splitCommentLines(const QString& text);

} // namespace tessaly
