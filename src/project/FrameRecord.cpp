// Encoding and decoding of the frame record, field by field at fixed offsets.
#include "project/FrameRecord.h"

#include <algorithm>

namespace tessaly {

namespace {

// Converts a frame's settings to and from a record of fixed size, and comment text to and from the
// 8-bit strings it stores. Encoding starts from a zeroed buffer and places each field at its named
// offset; decoding reads the same offsets back, so both must change together. Integers are
// little-endian, strings carry a length byte in front, and flags take one byte. The put and get
// helpers check no bounds: they rely on the buffer having the full record size.
void putI32(QByteArray& b, int at, int32_t value)
{
    // Shifting the unsigned form gives the two's complement bytes for negatives as well: 258 is
    // stored as 02 01 00 00, -2 as FE FF FF FF.
    const auto v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

int32_t getI32(const QByteArray& b, int at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return int32_t(v);
}

void putTriple(QByteArray& b, int at, RgbTriple c)
{
    b[at] = char(c.blue);
    b[at + 1] = char(c.green);
    b[at + 2] = char(c.red);
}

// The braces fill the triple by position, in the blue, green, red order that putTriple writes.
RgbTriple getTriple(const QByteArray& b, int at)
{
    return {uint8_t(b[at]), uint8_t(b[at + 1]), uint8_t(b[at + 2])};
}

// Cuts by bytes, without regard to characters; text passed through shortStringFromText first
// already fits and is not cut here.
void putShortString(QByteArray& b, int at, const QByteArray& text)
{
    const int length = int(std::min<qsizetype>(text.size(), FrameRecord::kShortStringBytes));
    b[at] = char(length);
    std::copy_n(text.constData(), length, b.data() + at + 1);
}

QByteArray getShortString(const QByteArray& b, int at)
{
    // Read as unsigned, since a length above 127 would otherwise turn negative.
    const int length = uint8_t(b[at]);
    return b.mid(at + 1, length);
}

} // namespace

QByteArray FrameRecord::encode() const
{
    // The zero fill gives unused string tails and any gaps between fields a fixed content.
    QByteArray b(kSize, '\0');
    putShortString(b, FileNameAt, fileName);
    putI32(b, BitmapObjectAt, bitmapObject);
    putI32(b, CanvasWidthAt, canvasWidth);
    putI32(b, CanvasHeightAt, canvasHeight);
    putI32(b, RepeatCountAt, repeatCount);
    putTriple(b, BackgroundAt, background);
    putShortString(b, AnimationCommentAt, animationComment);
    putI32(b, AspectRatioAt, aspectRatio);
    putI32(b, ColourCountAt, colourCount);
    putI32(b, BitsPerPixelAt, bitsPerPixel);
    putI32(b, WidthAt, width);
    putI32(b, HeightAt, height);
    putI32(b, LeftAt, left);
    putI32(b, TopAt, top);
    b[SizeToAllFramesAt] = char(sizeToAllFrames ? 1 : 0);
    putI32(b, DisposalAt, disposal);
    b[InterlacedAt] = char(interlaced ? 1 : 0);
    putShortString(b, FrameCommentAt, frameComment);
    putI32(b, DelayAt, delay);
    // One byte carries two flags: 0 is not transparent, 1 transparent with keyedPixels, 2
    // transparent without.
    b[TransparentAt] = char(transparent ? (keyedPixels ? 1 : 2) : 0);
    putTriple(b, TransparentColourAt, transparentColour);
    putI32(b, PaletteSizeAt, paletteSize);
    putI32(b, FrameIndexAt, frameIndex);
    return b;
}

FrameRecord FrameRecord::decode(const QByteArray& b)
{
    FrameRecord r;
    // A wrong size yields a default record with no error sign, so a caller that must tell the
    // difference checks the size itself.
    if (b.size() != kSize)
        return r;
    r.fileName = getShortString(b, FileNameAt);
    r.bitmapObject = getI32(b, BitmapObjectAt);
    r.canvasWidth = getI32(b, CanvasWidthAt);
    r.canvasHeight = getI32(b, CanvasHeightAt);
    r.repeatCount = getI32(b, RepeatCountAt);
    r.background = getTriple(b, BackgroundAt);
    r.animationComment = getShortString(b, AnimationCommentAt);
    r.aspectRatio = getI32(b, AspectRatioAt);
    r.colourCount = getI32(b, ColourCountAt);
    r.bitsPerPixel = getI32(b, BitsPerPixelAt);
    r.width = getI32(b, WidthAt);
    r.height = getI32(b, HeightAt);
    r.left = getI32(b, LeftAt);
    r.top = getI32(b, TopAt);
    r.sizeToAllFrames = b[SizeToAllFramesAt] != 0;
    r.disposal = getI32(b, DisposalAt);
    r.interlaced = b[InterlacedAt] != 0;
    r.frameComment = getShortString(b, FrameCommentAt);
    r.delay = getI32(b, DelayAt);
    r.transparent = b[TransparentAt] != 0;
    // A stored 0 also gives true here, so keyedPixels is not preserved for a frame that is not
    // transparent.
    r.keyedPixels = b[TransparentAt] != 2;
    r.transparentColour = getTriple(b, TransparentColourAt);
    r.paletteSize = getI32(b, PaletteSizeAt);
    r.frameIndex = getI32(b, FrameIndexAt);
    return r;
}

QByteArray shortStringFromText(const QString& text)
{
    // The 8-bit form is UTF-8, so names and comments in any script survive;
    // the cut backs off to the start of a character.
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= FrameRecord::kShortStringBytes)
        return bytes;
    // bytes[cut] is the first byte to go. If a three-byte character starts one byte before the
    // limit, that is its second byte; cut moves back once to the lead byte and the whole character
    // is left out.
    qsizetype cut = FrameRecord::kShortStringBytes;
    while (cut > 0 && (uint8_t(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

QString textFromShortString(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

QString joinCommentLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList splitCommentLines(const QString& text)
{
    // Splitting an empty text would give one empty line instead of none. A list holding a single
    // empty line therefore comes back as an empty list after joining.
    if (text.isEmpty())
        return {};
    return text.split(QStringLiteral("\r\n"));
}

} // namespace tessaly
