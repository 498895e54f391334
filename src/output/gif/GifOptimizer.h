// Rewrites a parsed GIF before it is written again: packs colour maps,
// removes passive elements, turns pixels that repeat the picture below into
// transparency, crops transparent borders, reduces colours and builds one
// global colour map. No rewrite changes what a viewer shows, except the
// colour reduction, which only changes colours.
#pragma once

#include "output/gif/ColourReduction.h"
#include "output/gif/GifModel.h"
#include "output/gif/PixelBuffers.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessaly::gif {

// Options of GifOptimizer::optimize, combined as bits.
enum GifOptimizeOption : unsigned {
    OptimizeCrop = 1,
    OptimizeMerge = 2,
    OptimizeCleanUp = 4,
    OptimizeColorMap = 8,
    OptimizeReduceColors = 16,
    // Rebuild every frame from the pictures shown (see redrawFromPictures):
    // whole-screen frames go back to the pixels they change.
    OptimizeRedraw = 32,
};

// The fixed set of a plain save: redraw, crop, colour map and reduce colours
// (with no reduction method, so the colours stay as they are).
inline constexpr unsigned kPlainSaveOptions = OptimizeRedraw | OptimizeCrop | OptimizeColorMap | OptimizeReduceColors;

class GifOptimizer {
public:
    GifOptimizer() = default;

    // Empties the model; the reduction settings go back to 8 bits and
    // nearest colour, the reduction method to none.
    void clear();

    // Loading: the reader fills the model. On a read error the frames read
    // before it are kept and the error is returned.
    GifError load_from_buffer(std::span<const uint8_t> bytes);
    GifError load_from_stream(std::istream& in);
    GifError load_from_file(const std::string& path);
    void set_model(GifModel model);

    const GifModel& model() const { return model_; }
    GifModel& model() { return model_; }

    // Settings used by add().
    void set_colour_reduction(ColourReduction method) { reduction_.method = method; }
    void set_reduction_bits(int bits) { reduction_.bits = bits; } // 1..8
    void set_dither_mode(DitherMode mode) { reduction_.dither = mode; }
    const ReductionSettings& reduction_settings() const { return reduction_; }

    // The redraw step frees each frame's indexes once it has drawn it, so
    // that the model and its redrawn frames are never held together. Where
    // the redraw then fails (a frame would need more than 256 colours), the
    // model is left incomplete: redraw_lost_frames() says so and the caller
    // must build the model again and optimize it without this.
    void set_release_frames_while_redrawing(bool release) { releaseWhileRedrawing_ = release; }
    bool redraw_lost_frames() const { return redrawLostFrames_; }

    // Appends a frame at 0,0 made from `bitmap`, reduced with the settings
    // above; the logical screen grows to hold it. The first frame added to a
    // model without a global table gives its map to the global table, later
    // frames get local tables. With `transparent`, pixels of that colour keep
    // an entry of their own and the frame gets a graphic control extension
    // with the transparency set to it. Returns the frame's index.
    // Throws std::invalid_argument for an empty or inconsistent bitmap or
    // one larger than a GIF can hold.
    size_t add(const RgbImage& bitmap, std::optional<Rgb> transparent = std::nullopt);

    // Sets the looping extension, which the stream carries before the first
    // frame (`frame` must be 0).
    void attach_loop(size_t frame, uint16_t loopCount);

    // Sets the frame's graphic control extension: delay in hundredths of a
    // second, disposal 0..3, and the transparent colour: the colour given to
    // add() selects the entry reserved there, any other colour the first
    // entry of the frame's map with exactly that colour (no transparency
    // when there is none).
    void attach_graphic_control(size_t frame, uint16_t delay, std::optional<Rgb> transparent, uint8_t disposal);

    void attach_comment(size_t frame, std::vector<std::string> lines);
    void set_interlaced(size_t frame, bool interlaced);

    // Packs one map: kGlobalColorMap or the index of a frame with a local
    // table (see packColorMap).
    void optimize_color_map(int map);

    // Applies the selected options in this order: redraw, reduce colours (when a
    // method other than none is given, see reduceFrameColours), colour map,
    // clean-up of transparency and disposals, merge, crop, clean-up of
    // extensions. Returns an error and changes nothing when the model is
    // inconsistent (see validateForOptimizing).
    GifError optimize(unsigned options, ColourReduction colourReduction, DitherMode ditherMode, int reductionBits);

    // The plain-save optimisation: kPlainSaveOptions without a reduction method.
    GifError optimize_for_plain_save();

    // Replaces all maps by one global map (see buildGlobalColorMap).
    GifError optimize_global_color_map();

    // Lossy LZW for save_to_buffer: 0 (exact) up to kMaxLossyLevel; see
    // GifModelWriter::setLossy. The model itself is not changed: a caller
    // that needs the pixels written reads the bytes back.
    void set_lossy(int level) { lossy_ = level; }
    int lossy() const { return lossy_; }
    // save_to_buffer takes the time to look for the shortest encoding
    // (GifModelWriter::setThorough). Off by default, as for plain save.
    void set_thorough(bool on) { thorough_ = on; }

    // Writing: "89a" when the model carries any extension, else "87a".
    // Nothing is written on error.
    GifError save_to_buffer(std::vector<uint8_t>& out);

private:
    void checkFrame(size_t frame) const;

    GifModel model_;
    int lossy_ = 0;
    bool thorough_ = false;
    ReductionSettings reduction_{ColourReduction::None, 8, DitherMode::Nearest};
    bool releaseWhileRedrawing_ = false;
    bool redrawLostFrames_ = false;
    // Per frame, the transparent colour given to add() and its entry.
    struct Reserved {
        Rgb colour;
        uint8_t index;
    };
    std::vector<std::optional<Reserved>> reserved_;
};

// The individual rewrites on a model that passes validateForOptimizing; each
// keeps the rendering (what the compositor shows, frame by frame, with the
// delays) unchanged.
namespace optimizer_steps {

// Reduces the colours of all frames to one palette chosen from the colours
// they show, which becomes the global map (local maps are removed); so every
// picture of the animation keeps within the method's colour limit.
// Transparent pixels keep one reserved entry. Nothing happens for method None.
void reduceFrameColours(GifModel& model, const ReductionSettings& settings);

// Clears the transparency of frames that never use their transparent index,
// and sets the disposal of a frame to none when the next frame is opaque,
// does not restore the previous picture, and covers this frame's rectangle.
void cleanUpTransparencyAndDisposal(GifModel& model);

// Turns pixels that show the same colour as the picture under them into
// transparency (frame against the latest earlier frame that stays on screen).
void mergeIdenticalPixels(GifModel& model);

// Removes transparent borders; drops frames that draw nothing and change
// nothing, giving their delay to the frame before.
void cropTransparentBorders(GifModel& model);

// Removes comments, unknown extensions, a looping extension of a single
// frame, graphic control extensions that change nothing, and empty frames
// without extensions.
void removePassiveElements(GifModel& model);

} // namespace optimizer_steps

} // namespace tessaly::gif
