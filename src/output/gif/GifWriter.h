// Turns a list of frame pictures with their timing, disposal, transparency
// and comments into a GIF stream, reducing 24-bit pictures to 256 colours on
// the way. The stream is assembled in memory, so a failure writes nothing.
#pragma once

#include "output/gif/FullColourReduction.h"
#include "output/gif/GifModel.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/HistogramReducer.h"
#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessaly::gif {

// A frame reduced to a palette picture, ready for LZW.
struct GifEncodedFrame {
    IndexedImage image;        // palette of 2, 16 or 256 entries
    int transparentIndex = -1; // the entry transparent pixels use, or -1
    bool coloursReduced = false; // some pixel's colour was replaced to fit the palette
};

struct GifWriterFrame {
    RgbImage bitmap;                     // 24-bit picture; empty when `indexed` is used
    std::optional<IndexedImage> indexed; // a palette picture taken without reduction
    uint16_t animateInterval = 0;        // display time in milliseconds
    uint8_t disposal = 0;                // 0..3, as GifDisposal
    std::optional<Rgb> transparentColor; // pixels of exactly this colour are transparent
    std::vector<std::string> comment;    // lines of 8-bit text
    bool interlaced = false;             // kept for the optimizer; the writer never interlaces
    uint16_t left = 0, top = 0;          // origin on the screen
    bool grayscale = false;              // reduce to the grey ramp instead of by histogram
    std::optional<GifEncodedFrame> encoded; // filled by encoding; reset when the picture changes
};

class GifWriter {
public:
    static constexpr uint16_t kMaxRepeatCount = 30000;

    void clear();

    // Appends a frame and makes it current. The version becomes 87a with
    // the first frame and 89a as soon as there is a second one.
    size_t addFrame(RgbImage bitmap);
    size_t addFrame(IndexedImage bitmap);
    // Appends a frame reduced at once from `bitmap`, which is not kept, so a
    // caller can convert every picture into one reused buffer. The frame
    // becomes current; on error nothing is appended.
    GifError addReducedFrame(const RgbImage& bitmap, std::optional<Rgb> transparentColor = std::nullopt,
        bool grayscale = false);
    // Appends a frame already in its encoded form (from reduceFrame, or
    // indexes kept from reading): what addReducedFrame does in two steps, so
    // callers may reduce frames on several threads and add them in order.
    GifError addEncodedFrame(GifEncodedFrame encoded, std::optional<Rgb> transparentColor = std::nullopt,
        bool grayscale = false);
    // The reduction addReducedFrame applies, with the caller's reducer (one
    // per thread); the result depends on the picture and the method for
    // frames of more than 256 colours alone.
    static GifError reduceFrame(const RgbImage& bitmap, std::optional<Rgb> transparentColor, bool grayscale,
        HistogramReducer& reducer, GifEncodedFrame& out,
        FullColourMethod fullColour = FullColourMethod::MedianCut);
    size_t frameCount() const { return frames_.size(); }
    size_t currentFrame() const { return current_; }
    const GifWriterFrame& frame(size_t i) const { return frames_.at(i); }

    // Per-frame values. Changing what the encoding depends on (transparent
    // colour, grayscale) drops the frame's encoded form.
    void setAnimateInterval(size_t i, uint16_t milliseconds) { frames_.at(i).animateInterval = milliseconds; }
    void setDisposal(size_t i, uint8_t disposal) { frames_.at(i).disposal = disposal; }
    void setTransparentColor(size_t i, std::optional<Rgb> color);
    void setComment(size_t i, std::vector<std::string> lines) { frames_.at(i).comment = std::move(lines); }
    void setInterlaced(size_t i, bool on) { frames_.at(i).interlaced = on; }
    void setOrigin(size_t i, uint16_t left, uint16_t top);
    void setGrayscale(size_t i, bool on);

    // Animation values. The background colour gets an entry of the global
    // table when no frame's colour gives it one (placeBackgroundColour).
    void setBackgroundColor(std::optional<Rgb> color) { background_ = color; }
    void setComment(std::vector<std::string> lines) { comment_ = std::move(lines); }
    void setLooping(bool on) { looping_ = on; }
    void setRepeatCount(uint16_t count) { repeatCount_ = count; } // 0 = forever
    void setVersion(GifVersion v) { version_ = v; }
    void setScreenSize(uint16_t width, uint16_t height);
    void setAspectRatio(uint8_t aspect) { aspect_ = aspect; }
    // A global table given here makes every frame write a local table.
    void setGlobalColorTable(ColorTable table) { globalTable_ = std::move(table); }
    // How frames with more colours than a palette holds are reduced; kept
    // by clear().
    void setFullColourMethod(FullColourMethod method) { fullColour_ = method; }
    FullColourMethod fullColourMethod() const { return fullColour_; }

    std::optional<Rgb> backgroundColor() const { return background_; }
    const std::vector<std::string>& comment() const { return comment_; }
    bool looping() const { return looping_; }
    uint16_t repeatCount() const { return repeatCount_; }
    GifVersion version() const { return version_; }

    // Reduces every frame that has no encoded form yet.
    GifError encodeAllFrames();
    // The model the stream is written from (encodes first). Reading the
    // saved stream back gives the same model, so a caller that goes on to
    // optimize may take it instead of writing and parsing the stream.
    GifError buildModel(GifModel& model);
    // The same, moving the frames' indexes into the model; the writer is
    // cleared afterwards.
    GifError takeModel(GifModel& model);
    GifError saveToBuffer(std::vector<uint8_t>& out);

    // Replaces the frames by the images of a parsed GIF, kept in their
    // encoded form (position, delay, disposal, transparency, comments), and
    // takes the animation values from it.
    void loadFromModel(const GifModel& model);
    // Gives every frame that only has an encoded form its 24-bit picture;
    // a transparent frame's transparent pixels take its transparent colour.
    void decodeAllFrames();

private:
    GifError encodeFrame(size_t i);
    GifError encodeFrame(size_t i, HistogramReducer& reducer);
    GifError assembleModel(GifModel& model, bool moveIndices);
    void decodeFrame(GifWriterFrame& f);

    std::vector<GifWriterFrame> frames_;
    size_t current_ = 0;
    std::optional<Rgb> background_;
    std::vector<std::string> comment_;
    bool looping_ = false;
    uint16_t repeatCount_ = 0;
    GifVersion version_ = GifVersion::Gif89a;
    uint16_t screenWidth_ = 0, screenHeight_ = 0;
    uint8_t aspect_ = 0;
    ColorTable globalTable_;
    HistogramReducer reducer_;
    FullColourMethod fullColour_ = FullColourMethod::MedianCut;
    GifModelWriter serializer_;
};

} // namespace tessaly::gif
