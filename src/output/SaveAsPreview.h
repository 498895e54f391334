// What the Save As dialog works on: the GIF as first built from the document,
// the optimised copy that Apply makes from it (never from an earlier result,
// so Apply does not stack), their sizes and the gain, and the bytes that OK
// writes. No widgets: the dialog only gathers the choices and shows results.
#pragma once

#include "output/gif/FullColourReduction.h"
#include "output/gif/GifModel.h"

#include <QCoreApplication>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaly {

class AnimationDocument;

// The colour-count entries of the dialog, in order.
enum class ColourCountEntry { C256, C128, C64, C32, C16, C8, FourGrey, Monochrome, Grayscale };

struct SaveAsOptions {
    int colourEntry = 0; // 0..8, ColourCountEntry
    int ditherEntry = 0; // 0..6
    bool crop = false;
    bool merge = false;
    bool sortAndPackColourMaps = false;
    bool removePassiveElements = false;
    bool createGlobalColourMap = false;
    // With a limit (bytes), Apply searches for the best-looking GIF of at
    // most that size, starting from the options above (FitSearch).
    int64_t fitLimit = 0;
    // Lossy LZW, 0 (exact) .. gif::kMaxLossyLevel. A plain parameter so that
    // a search for a size limit can turn it like any other option.
    int lossy = 0;
    friend bool operator==(const SaveAsOptions&, const SaveAsOptions&) = default;
};

// How a size-limited Apply reports and stops: `progress` is called from the
// searching thread with the best fitting size so far and the candidates
// encoded; `cancel` may be set from any thread.
struct FitControl {
    const std::atomic_bool* cancel = nullptr;
    std::function<void(int64_t bestFit, int encodes)> progress;
};

class SaveAsPreview {
    Q_DECLARE_TR_FUNCTIONS(SaveAsPreview)

public:
    // Builds the GIF from the document: its model and, encoded once, its
    // bytes. Returns false with `error()` set when the writer fails.
    // `fullColour` reduces frames of more than 256 colours.
    bool build(const AnimationDocument& document,
               gif::FullColourMethod fullColour = gif::FullColourMethod::MedianCut);
    // Runs the chosen reduction and optimisations on the built model (never
    // on an earlier result), encodes the result once and decodes those bytes
    // once for the preview, so what is shown is what gets written.
    // With a size limit the best fit replaces the shown GIF, also when the
    // search was cancelled after something fitted; when nothing fits (or
    // the search was cancelled first) the shown GIF stays and error() says why.
    bool apply(const SaveAsOptions& options, const FitControl& control = {});
    // After a size-limited Apply: the levers used ("128 colours, 80 % size"),
    // else empty.
    QString fitText() const { return m_fitText; }
    // Whether the shown GIF was made with `options`; the built GIF counts as
    // made with the defaults (256 colours, no dithering, no optimisation).
    bool shows(const SaveAsOptions& options) const;
    // The GIF that result() holds, as a player or a reload reads it.
    const gif::GifModel& shownModel() const { return m_applied ? m_optimizedModel : m_builtModel; }

    int64_t unoptimizedSize() const { return int64_t(m_built.size()); }
    int64_t optimizedSize() const { return m_applied ? int64_t(m_optimized.size()) : 0; }
    bool applied() const { return m_applied; }
    // "-" before Apply or when the size did not change, else
    // "1.50 KB (25% gain)".
    QString optimizedSizeText() const;
    // The GIF that OK writes: the optimised one after Apply, else the built one.
    const std::vector<uint8_t>& result() const { return m_applied ? m_optimized : m_built; }
    const std::vector<uint8_t>& built() const { return m_built; }
    int frameCount() const { return m_frameCount; }
    QString error() const { return m_error; }

    // "900 Bytes", "1.50 KB", "3.00 MB".
    static QString SizeText(int64_t bytes);
    // Gain in percent, rounded to the nearest integer; negative when larger.
    static int64_t gainPercent(int64_t before, int64_t after);

private:
    std::vector<uint8_t> m_built;
    std::vector<uint8_t> m_optimized;
    // The built GIF's model is what reading m_built gives; the optimised
    // one is read from m_optimized.
    gif::GifModel m_builtModel;
    gif::GifModel m_optimizedModel;
    SaveAsOptions m_appliedOptions;
    std::vector<bool> m_interlaced;
    bool m_applied = false;
    int m_frameCount = 0;
    QString m_fitText;
    QString m_error;
};

} // namespace tessaly
