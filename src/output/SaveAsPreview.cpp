// Save As: building, optimising and measuring the GIF.
#include "output/SaveAsPreview.h"

#include "document/AnimationDocument.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifWriter.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

struct Reduction {
    gif::ColourReduction method;
    int bits;
};

// Entries 0 to 5 lose one bit per step: entry 0 gives 8 bits (256 colours), entry 3 gives 5 bits
// (32 colours). The clamp keeps an entry outside 0 to 8 usable: 9 becomes 3 bits and -1 becomes 8.
Reduction reductionFor(int entry)
{
    switch (entry) {
    case 6: return {gif::ColourReduction::FourGrey, 2};
    case 7: return {gif::ColourReduction::Monochrome, 1};
    case 8: return {gif::ColourReduction::Grey256, 8};
    default: return {gif::ColourReduction::Quantize, 8 - std::clamp(entry, 0, 5)};
    }
}

// Rounds half to even, as every percentage and size the user sees.
double roundToEven(double value) { return std::nearbyint(value); }

QString twoDecimals(double value)
{
    // The value is first rounded to four decimals, then printed with two.
    const double four = roundToEven(value * 10000.0) / 10000.0;
    // QString::number ignores the locale, so the decimal separator is a point in any interface
    // language.
    return QString::number(four, 'f', 2);
}

} // namespace

bool SaveAsPreview::build(const AnimationDocument& document)
{
    // Old results go first, so a failed build cannot leave an earlier GIF on show. With m_applied
    // false, result() and shownModel() fall back to the built GIF.
    m_built.clear();
    m_optimized.clear();
    m_builtModel = gif::GifModel{};
    m_optimizedModel = gif::GifModel{};
    m_applied = false;
    m_error.clear();
    gif::GifWriter writer;
    fillGifWriter(document, writer);
    m_frameCount = document.frameCount();
    gif::GifError error = writer.takeModel(m_builtModel);
    if (!error) {
        // The writer never interlaces; the frames' interlace flags go on its
        // model so that Save As keeps them as plain Save does.
        m_interlaced.clear();
        // The flags stay in a member because apply() needs them again, by frame index.
        for (int i = 0; i < document.frameCount(); ++i)
            m_interlaced.push_back(document.params(i).GIF_Interlaced);
        for (size_t i = 0; i < m_builtModel.frames.size() && i < m_interlaced.size(); ++i)
            m_builtModel.frames[i].interlaced = m_interlaced[i];
        m_builtModel.version = gif::modelNeeds89a(m_builtModel) ? gif::GifVersion::Gif89a : gif::GifVersion::Gif87a;
        error = gif::writeGifModel(m_builtModel, m_built);
    }
    if (error) {
        // Encoding can fail after the model was filled. Both are emptied so that the model and the
        // bytes still describe the same GIF.
        m_built.clear();
        m_builtModel = gif::GifModel{};
        m_error = QString::fromStdString(error.message);
        return false;
    }
    return true;
}

// The comparison covers every option, so a change of the lossy level or the size limit alone
// already makes the shown GIF out of date.
bool SaveAsPreview::shows(const SaveAsOptions& options) const
{
    return options == (m_applied ? m_appliedOptions : SaveAsOptions{});
}

// Results are gathered in local variables and moved into the members at the very end. A failure on
// the way sets the error text and leaves the GIF shown before, with its options, in place.
bool SaveAsPreview::apply(const SaveAsOptions& options)
{
    m_error.clear();
    // Every Apply starts again from the GIF as built, whose model is at hand.
    gif::GifWriter player;
    player.loadFromModel(m_builtModel);
    player.decodeAllFrames();

    const Reduction reduction = reductionFor(options.colourEntry);
    const gif::DitherMode dither = gif::ditherModeFromIndex(options.ditherEntry);
    gif::GifOptimizer optimizer;
    optimizer.set_colour_reduction(reduction.method);
    optimizer.set_reduction_bits(reduction.bits);
    optimizer.set_dither_mode(dither);
    try {
        for (size_t k = 0; k < player.frameCount(); ++k) {
            const gif::GifWriterFrame& frame = player.frame(k);
            const size_t a = optimizer.add(frame.bitmap, frame.transparentColor);
            // Only a source that loops gets a looping extension.
            if (a == 0 && player.looping())
                optimizer.attach_loop(0, player.repeatCount());
            // The division drops the remainder, so an interval of 125 becomes 12. The cast matches
            // the 16-bit delay field of a GIF graphic control extension.
            optimizer.attach_graphic_control(a, uint16_t(frame.animateInterval / 10), frame.transparentColor,
                                             frame.disposal);
            optimizer.set_interlaced(a, k < m_interlaced.size() && m_interlaced[k]);
            if (!frame.comment.empty())
                optimizer.attach_comment(a, frame.comment);
        }
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        return false;
    }
    if (!player.comment().empty())
        optimizer.model().trailingComments.push_back(gif::GifComment{player.comment()});

    // The ticked boxes become one bit set for a single optimize() call. With none ticked that call
    // is skipped, but the colour reduction was already handed to the optimizer before the first
    // frame was added.
    unsigned set = 0;
    if (options.crop)
        set |= gif::OptimizeCrop;
    if (options.merge)
        set |= gif::OptimizeMerge;
    if (options.removePassiveElements)
        set |= gif::OptimizeCleanUp;
    if (options.sortAndPackColourMaps)
        set |= gif::OptimizeColorMap;
    gif::GifError error;
    if (set != 0)
        error = optimizer.optimize(set, reduction.method, dither, reduction.bits);
    // The global map is built from the frames as the optimisations above left them. Each step from
    // here on runs only while no error is set, so the first error is the one reported.
    if (!error && options.createGlobalColourMap)
        error = optimizer.optimize_global_color_map();
    std::vector<uint8_t> bytes;
    optimizer.set_lossy(options.lossy);
    if (!error)
        error = optimizer.save_to_buffer(bytes);
    if (error) {
        m_error = QString::fromStdString(error.message);
        return false;
    }
    // The preview reads the very bytes that OK writes.
    gif::GifReadResult shown = gif::GifReader().loadFromBuffer(bytes);
    // Reading back also checks the encoder: bytes that the reader rejects, or that hold no frame,
    // are never accepted as a result. The fixed text serves the case where the reader reports no
    // error yet finds no frames.
    if (!shown.ok() || shown.model.frames.empty()) {
        m_error = QString::fromStdString(shown.error ? shown.error.message : std::string("no images"));
        return false;
    }
    m_optimized = std::move(bytes);
    m_optimizedModel = std::move(shown.model);
    m_appliedOptions = options;
    m_applied = true;
    return true;
}

// From 2000 to 1500 bytes is 25, from 1000 to 1250 is -25. Halves go to the even neighbour: 200 to
// 199 is 0.5 and gives 0, 200 to 197 is 1.5 and gives 2. An empty "before" gives 0 instead of a
// division by zero.
int64_t SaveAsPreview::gainPercent(int64_t before, int64_t after)
{
    if (before <= 0)
        return 0;
    return int64_t(roundToEven(double(before - after) * 100.0 / double(before)));
}

// Whole-number division picks the unit before any rounding, so 1023 stays "1023 Bytes" and 1536
// becomes "1.50 KB". Just below a megabyte the rounding shows: 1048575 bytes read "1024.00 KB".
QString SaveAsPreview::SizeText(int64_t bytes)
{
    if (bytes / 1024 / 1024 != 0)
        return tr("%1 MB").arg(twoDecimals(double(bytes) / 1024.0 / 1024.0));
    if (bytes / 1024 != 0)
        return tr("%1 KB").arg(twoDecimals(double(bytes) / 1024.0));
    return tr("%1 Bytes").arg(bytes);
}

QString SaveAsPreview::optimizedSizeText() const
{
    // Exact byte counts are compared, so a difference of a few bytes still shows a size, possibly
    // with a 0% gain.
    if (!m_applied || optimizedSize() == unoptimizedSize())
        return QStringLiteral("-");
    return tr("%1 (%2% gain)").arg(SizeText(optimizedSize())).arg(gainPercent(unoptimizedSize(), optimizedSize()));
}

} // namespace tessaly
