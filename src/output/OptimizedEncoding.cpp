// Full-screen frames → reduced, optimised GIF bytes.
#include "output/OptimizedEncoding.h"

#include "output/gif/BackgroundEntry.h"
#include "output/gif/Dither.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifWriter.h"

#include <algorithm>
#include <exception>

namespace tessaly {

// Turns a GIF model into full-screen frames, reduces and optimises those frames into a new model,
// and encodes that model as bytes. animationOfModel yields the EncodableAnimation that
// optimizedModel takes in, and encodeOptimized chains optimizedModel and writeWithLossy, stopping
// at the first error. The lossy level matters only in that last step, so it does not affect the
// optimised model. The functions share no state: each call works on its own player, optimizer or
// writer.
EncodableAnimation animationOfModel(const gif::GifModel& model, const std::vector<bool>& interlaced)
{
    gif::GifWriter player;
    player.loadFromModel(model);
    player.decodeAllFrames();
    EncodableAnimation out;
    out.frames.reserve(player.frameCount());
    for (size_t k = 0; k < player.frameCount(); ++k) {
        const gif::GifWriterFrame& f = player.frame(k);
        EncodableFrame e;
        e.picture = f.bitmap;
        // The encoder takes frames at the screen's size: a transparent frame
        // kept as a box goes back onto a screen of its transparent colour.
        const int sw = model.screenWidth, sh = model.screenHeight;
        // Only a box lying wholly within the right and bottom edges is expanded, which keeps the
        // row copy below inside the new picture. An opaque frame stays as decoded, having no
        // colour to fill the rest with.
        if (f.transparentColor && (f.left != 0 || f.top != 0 || f.bitmap.width != sw || f.bitmap.height != sh)
            && f.left + f.bitmap.width <= sw && f.top + f.bitmap.height <= sh) {
            e.picture = gif::RgbImage(sw, sh);
            const gif::Rgb key = *f.transparentColor;
            // Transparency is matched by colour, so filling the screen with the key makes
            // everything outside the box transparent. Pixels are three bytes each, hence the step
            // of 3.
            for (size_t p = 0; p < e.picture.pixels.size(); p += 3) {
                e.picture.pixels[p] = key.r;
                e.picture.pixels[p + 1] = key.g;
                e.picture.pixels[p + 2] = key.b;
            }
            const size_t row = size_t(f.bitmap.width) * 3;
            // Each box row lands at its screen offset: with a screen 100 wide and a box at left 5,
            // top 2, row 1 starts at byte (3 * 100 + 5) * 3 = 915.
            for (int y = 0; y < f.bitmap.height; ++y)
                std::copy_n(&f.bitmap.pixels[size_t(y) * row], row,
                            &e.picture.pixels[(size_t(f.top + y) * size_t(sw) + size_t(f.left)) * 3]);
        }
        e.transparent = f.transparentColor;
        // Whole division drops the remainder: an interval of 125 becomes a delay of 12.
        e.delay = uint16_t(f.animateInterval / 10);
        e.disposal = f.disposal;
        e.comment = f.comment;
        e.interlaced = k < interlaced.size() ? bool(interlaced[k]) : (k < model.frames.size() && model.frames[k].interlaced);
        out.frames.push_back(std::move(e));
    }
    // Only a source that loops gets a looping extension.
    if (player.looping())
        out.loop = player.repeatCount();
    out.comment = player.comment();
    out.background = player.backgroundColor();
    return out;
}

ReductionChoice reductionForEntry(int colourEntry)
{
    switch (colourEntry) {
    case 6: return {gif::ColourReduction::FourGrey, 2};
    case 7: return {gif::ColourReduction::Monochrome, 1};
    case 8: return {gif::ColourReduction::Grey256, 8};
    // Entries 0 to 5 give 8 down to 3 bits: entry 2 gives 6 bits, or 64 colours. Other values are
    // clamped, so -1 gives 8 bits and 9 gives 3.
    default: return {gif::ColourReduction::Quantize, 8 - std::clamp(colourEntry, 0, 5)};
    }
}

gif::GifError optimizedModel(const EncodableAnimation& animation, const SaveAsOptions& options, gif::GifModel& model)
{
    const ReductionChoice reduction = reductionForEntry(options.colourEntry);
    const gif::DitherMode dither = gif::ditherModeFromIndex(options.ditherEntry);
    gif::GifOptimizer optimizer;
    optimizer.set_colour_reduction(reduction.method);
    optimizer.set_reduction_bits(reduction.bits);
    optimizer.set_dither_mode(dither);
    // An exception thrown while frames are added becomes a BadParameter error, so callers have one
    // kind of failure to handle.
    try {
        for (const EncodableFrame& frame : animation.frames) {
            const size_t a = optimizer.add(frame.picture, frame.transparent);
            // The loop belongs to the whole animation, so it is attached once, with the first
            // frame.
            if (a == 0 && animation.loop)
                optimizer.attach_loop(0, *animation.loop);
            optimizer.attach_graphic_control(a, frame.delay, frame.transparent, frame.disposal);
            optimizer.set_interlaced(a, frame.interlaced);
            if (!frame.comment.empty())
                optimizer.attach_comment(a, frame.comment);
        }
    } catch (const std::exception& e) {
        return gif::GifError{gif::GifErrorCode::BadParameter, e.what()};
    }
    if (!animation.comment.empty())
        optimizer.model().trailingComments.push_back(gif::GifComment{animation.comment});

    unsigned set = 0;
    if (options.crop)
        set |= gif::OptimizeCrop;
    if (options.merge)
        set |= gif::OptimizeMerge;
    if (options.removePassiveElements)
        set |= gif::OptimizeCleanUp;
    if (options.sortAndPackColourMaps)
        set |= gif::OptimizeColorMap;
    if (set != 0)
        if (gif::GifError error = optimizer.optimize(set, reduction.method, dither, reduction.bits))
            return error;
    // This runs after the other optimisations, and also when none of them was chosen.
    if (options.createGlobalColourMap)
        if (gif::GifError error = optimizer.optimize_global_color_map())
            return error;
    // The caller's model is first touched here, so an error return above leaves it as it was.
    model = std::move(optimizer.model());
    // The steps above rebuild the colour tables from the pictures alone.
    if (animation.background)
        gif::placeBackgroundColour(model, *animation.background);
    // The version is chosen last because it depends on what the finished model contains.
    model.version = gif::modelNeeds89a(model) ? gif::GifVersion::Gif89a : gif::GifVersion::Gif87a;
    return {};
}

gif::GifError writeWithLossy(const gif::GifModel& model, int lossy, std::vector<uint8_t>& out)
{
    gif::GifModelWriter writer;
    writer.setLossy(lossy);
    writer.setThorough(true);
    return writer.write(model, out);
}

gif::GifError encodeOptimized(const EncodableAnimation& animation, const SaveAsOptions& options,
                              std::vector<uint8_t>& out)
{
    gif::GifModel model;
    if (gif::GifError error = optimizedModel(animation, options, model))
        return error;
    return writeWithLossy(model, options.lossy, out);
}

} // namespace tessaly
