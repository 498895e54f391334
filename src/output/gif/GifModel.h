// The in-memory form of a GIF stream that the reader fills, the optimizer
// rewrites, the serialiser writes and the compositor renders. Plain structs:
// every stage reads and edits the fields directly.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::gif {

// A colour table: 1..256 entries, or empty for "no table". Tables may hold any
// entry count in memory (a packed map keeps only the used entries); the
// serialiser pads them to a power of two when it writes them.
using ColorTable = std::vector<Rgb>;

enum class GifVersion : uint8_t { Gif87a, Gif89a };

// Disposal methods of the graphic control extension. Values 4..7 of the
// 3-bit field are undefined by the format and are read as Unspecified.
enum GifDisposal : uint8_t {
    DisposalUnspecified = 0, // decoder's choice; rendered like Leave
    DisposalLeave = 1,       // do not dispose: the frame stays under the next one
    DisposalBackground = 2,  // restore the frame's rectangle to background
    DisposalPrevious = 3,    // restore the rectangle to what it was before the frame
};

// Graphic control extension (label 0xF9) of one frame.
struct GifGraphicControl {
    uint8_t disposal = DisposalUnspecified; // 0..3, see GifDisposal
    bool userInput = false;                 // user-input flag (bit 1)
    uint16_t delay = 0;                     // hundredths of a second
    bool transparent = false;               // transparency flag (bit 0)
    uint8_t transparentIndex = 0;           // meaningful only when `transparent`
    friend bool operator==(const GifGraphicControl&, const GifGraphicControl&) = default;
};

// One comment extension (label 0xFE): each data sub-block is one line of
// 8-bit text, at most 255 bytes; empty lines are not written.
struct GifComment {
    std::vector<std::string> lines;
    friend bool operator==(const GifComment&, const GifComment&) = default;
};

// An extension the engine does not interpret (plain text 0x01, application
// extensions other than NETSCAPE looping, unknown labels), kept so that a
// rewrite preserves it and the optimizer's clean-up can drop it.
struct GifExtension {
    uint8_t label = 0;
    std::vector<std::string> blocks; // data sub-blocks in order, 1..255 bytes each
    friend bool operator==(const GifExtension&, const GifExtension&) = default;
};

// NETSCAPE2.0 application extension.
struct GifLoop {
    uint16_t count = 0;                    // 0 = repeat forever
    std::optional<uint32_t> bufferSize;    // optional sub-block 2 (rarely present)
    friend bool operator==(const GifLoop&, const GifLoop&) = default;
};

// One image of the stream with the extensions that preceded it.
struct GifFrame {
    uint16_t left = 0, top = 0;            // position on the logical screen
    uint16_t width = 0, height = 0;        // size of `indices`
    ColorTable localColorTable;            // empty = the frame uses the global table
    bool interlaced = false;               // rows are stored in 4-pass order in the file
    std::optional<GifGraphicControl> control; // absent = no graphic control extension
    std::vector<GifComment> comments;      // comment extensions before this image
    std::vector<GifExtension> extensions;  // other extensions before this image
    // One colour index per pixel, width * height, rows top to bottom in
    // display order (interlacing is undone on read and applied on write).
    std::vector<uint8_t> indices;
    // A hint for writing, empty unless an optimisation step filled it: per
    // pixel a second index that shows the same there as `indices` does (the
    // colour a transparent pixel lets through from the picture under it),
    // equal to `indices` where there is no choice. The LZW encoder writes
    // whichever continues its string. Steps that move, remap or re-make
    // pixels keep it in step or clear it; it takes no part in comparisons.
    std::vector<uint8_t> alternates;
    // The image data as the file held it (the code size byte, then the data
    // of its sub-blocks joined), kept by the frame-by-frame reader when it
    // decoded to exactly `indices` as they stand in the file. Only a writer
    // told to (GifModelWriter::setWriteDataAsRead) uses it, for frames
    // written again as they were read; it takes no part in comparisons.
    std::shared_ptr<const std::vector<uint8_t>> dataAsRead;

    bool hasTransparency() const { return control && control->transparent; }
    bool hasAlternates() const { return !alternates.empty() && alternates.size() == indices.size(); }
    friend bool operator==(const GifFrame& a, const GifFrame& b)
    {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height
            && a.localColorTable == b.localColorTable && a.interlaced == b.interlaced && a.control == b.control
            && a.comments == b.comments && a.extensions == b.extensions && a.indices == b.indices;
    }
};

// A whole GIF stream.
struct GifModel {
    GifVersion version = GifVersion::Gif89a;
    uint16_t screenWidth = 0, screenHeight = 0; // logical screen descriptor
    ColorTable globalColorTable;           // empty = no global colour table
    uint8_t backgroundIndex = 0;           // into the global table
    uint8_t aspectRatio = 0;               // pixel aspect byte as stored, 0 = none
    std::optional<GifLoop> loop;           // first NETSCAPE2.0 extension, written before frame 0
    std::vector<GifFrame> frames;          // images in stream order
    std::vector<GifComment> trailingComments; // comment extensions after the last image

    // The colour table in force for `frame` (its local table, else the
    // global one); empty when the frame has neither.
    const ColorTable& colorTableFor(const GifFrame& frame) const
    {
        return frame.localColorTable.empty() ? globalColorTable : frame.localColorTable;
    }
    friend bool operator==(const GifModel&, const GifModel&) = default;
};

enum class GifErrorCode : uint8_t {
    None = 0,
    NotGif,          // no "GIF" signature at the start or 4 bytes in
    Truncated,       // the stream ends inside a block
    BadBlock,        // an unknown block introducer or a malformed block
    BadLzwCodeSize,  // minimum code size outside 2..11
    BadLzwCode,      // a code beyond the next free table entry
    NoColorTable,    // an image has neither a local nor a global table (writer)
    IndexOutOfRange, // a pixel or transparent index is not below the table size (writer)
    TooLarge,        // a frame or the whole stream exceeds the pixel budget
    NoFrames,        // writing an animation without frames
    NoImage,         // a writer frame without a picture
    BadColorTable,   // a colour table with 0 or more than 256 entries
    BadParameter,    // any other invalid argument (size, disposal, position)
    Io,              // reading or writing a file failed
};

// An error value with its text. `code == None` means success.
struct GifError {
    GifErrorCode code = GifErrorCode::None;
    std::string message;

    explicit operator bool() const { return code != GifErrorCode::None; }
    static GifError ok() { return {}; }
};

} // namespace tessaly::gif
