// Save As's encoding, apart from its preview: the animation as full-screen
// pictures with their display values, reduced and optimised with the chosen
// options into GIF bytes. The size-limit search encodes its candidates with
// the same code, so what it measures is what Save As writes.
#pragma once

#include "output/SaveAsPreview.h"
#include "output/gif/ColourReduction.h"
#include "output/gif/GifModel.h"
#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

struct EncodableFrame {
    gif::RgbImage picture;                // full screen
    std::optional<gif::Rgb> transparent;  // pixels of exactly this colour are transparent
    uint16_t delay = 0;                   // hundredths of a second
    uint8_t disposal = 0;                 // 0..3
    std::vector<std::string> comment;
    bool interlaced = false;
};

struct EncodableAnimation {
    std::vector<EncodableFrame> frames;
    std::optional<uint16_t> loop;         // repeat count (0 = forever) when the animation loops
    std::vector<std::string> comment;     // the animation's comment, written after the last frame
    std::optional<gif::Rgb> background;   // the colour the header's background index names
};

// The frames of `model`, which are full-screen pictures (as the GIF built
// from a document holds them), decoded, keeping their disposal and transparency; `interlaced` holds the flags to write (the
// model's own flags where it is shorter).
EncodableAnimation animationOfModel(const gif::GifModel& model, const std::vector<bool>& interlaced);

// The colour reduction of a colour-count entry of the Save As dialog.
struct ReductionChoice {
    gif::ColourReduction method;
    int bits;
};
ReductionChoice reductionForEntry(int colourEntry);

// Reduces and optimises `animation` with `options` into `model`, ready to
// be written (its version set), without writing it: one model can then be
// written at several lossy levels.
gif::GifError optimizedModel(const EncodableAnimation& animation, const SaveAsOptions& options, gif::GifModel& model);

// Writes `model` with lossy LZW at `lossy` (0 = exact), taking the time
// to look for the shortest encoding (GifModelWriter::setThorough).
gif::GifError writeWithLossy(const gif::GifModel& model, int lossy, std::vector<uint8_t>& out);

// Reduces and optimises `animation` with `options` and encodes it once.
gif::GifError encodeOptimized(const EncodableAnimation& animation, const SaveAsOptions& options,
                              std::vector<uint8_t>& out);

} // namespace tessaly
