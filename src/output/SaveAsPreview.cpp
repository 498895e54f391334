// Save As: building, optimising and measuring the GIF.
#include "output/SaveAsPreview.h"

#include "document/AnimationDocument.h"
#include "output/DocumentGifExport.h"
#include "output/OptimizedEncoding.h"
#include "output/fit/FitSearch.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifWriter.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// Rounds half to even, as every percentage and size the user sees.
double roundToEven(double value) { return std::nearbyint(value); }

// 256 colours without dithering, no lossy LZW: only the lossless steps.
bool keepsEveryPixel(const SaveAsOptions& options)
{
    return options.colourEntry == int(ColourCountEntry::C256) && options.ditherEntry == 0 && options.lossy == 0;
}

QString twoDecimals(double value)
{
    // The value is first rounded to four decimals, then printed with two.
    const double four = roundToEven(value * 10000.0) / 10000.0;
    // QString::number ignores the locale, so the decimal separator is a point in any interface
    // language.
    return QString::number(four, 'f', 2);
}

} // namespace

bool SaveAsPreview::build(const AnimationDocument& document, gif::FullColourMethod fullColour)
{
    m_built.clear();
    m_optimized.clear();
    m_builtModel = gif::GifModel{};
    m_optimizedModel = gif::GifModel{};
    m_applied = false;
    m_fitText.clear();
    m_error.clear();
    gif::GifWriter writer;
    writer.setFullColourMethod(fullColour);
    fillGifWriter(document, writer);
    m_frameCount = document.frameCount();
    gif::GifError error = writer.takeModel(m_builtModel);
    if (!error) {
        // The writer never interlaces; the frames' interlace flags go on its
        // model so that Save As keeps them as plain Save does.
        m_interlaced.clear();
        for (int i = 0; i < document.frameCount(); ++i)
            m_interlaced.push_back(document.params(i).GIF_Interlaced);
        for (size_t i = 0; i < m_builtModel.frames.size() && i < m_interlaced.size(); ++i)
            m_builtModel.frames[i].interlaced = m_interlaced[i];
        m_builtModel.version = gif::modelNeeds89a(m_builtModel) ? gif::GifVersion::Gif89a : gif::GifVersion::Gif87a;
        error = gif::writeGifModel(m_builtModel, m_built);
    }
    if (error) {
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

bool SaveAsPreview::apply(const SaveAsOptions& options, const FitControl& control)
{
    m_error.clear();
    // Every Apply starts again from the GIF as built, whose model is at hand.
    std::vector<uint8_t> bytes;
    QString fitText;
    if (options.fitLimit > 0) {
        FitSearch search(m_builtModel, m_interlaced);
        FitOutcome fit = search.run(options.fitLimit, options, control.cancel, control.progress);
        if (!fit.fitted) {
            m_error = fit.cancelled ? tr("Stopped before any candidate was within the limit.") : fit.error;
            return false;
        }
        bytes = std::move(fit.bytes);
        fitText = fit.cancelled ? tr("%1 (stopped early)").arg(fit.leverText) : fit.leverText;
    } else if (gif::GifError error = encodeOptimized(animationOfModel(m_builtModel, m_interlaced), options, bytes)) {
        m_error = QString::fromStdString(error.message);
        return false;
    } else if (keepsEveryPixel(options)) {
        // Such options change how the animation is coded, never what it
        // shows; where plain save's steps code it shorter, those bytes are
        // what the options give.
        std::vector<uint8_t> plain;
        if (!encodePlainSaveOfModel(m_builtModel, m_interlaced, false, plain) && plain.size() < bytes.size())
            bytes.swap(plain);
    }
    // The preview reads the very bytes that OK writes.
    gif::GifReadResult shown = gif::GifReader().loadFromBuffer(bytes);
    if (!shown.ok() || shown.model.frames.empty()) {
        m_error = QString::fromStdString(shown.error ? shown.error.message : std::string("no images"));
        return false;
    }
    m_optimized = std::move(bytes);
    m_optimizedModel = std::move(shown.model);
    m_appliedOptions = options;
    m_fitText = fitText;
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
