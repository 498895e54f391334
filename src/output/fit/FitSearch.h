// Save to fit a size limit: finds the best-looking animation whose GIF is at
// most a given number of bytes. It measures, it does not guess: every
// candidate is encoded as Save As would write it. Levers are tried in order
// of preference (lossless optimisations, lossy LZW, colour count, dithering,
// dropping frames, scaling); a lever is only used when every lever before it, at its
// strongest, is not enough, and the earlier ones are then relaxed again as
// far as the limit allows. Two candidates are encoded at a time, one per core.
#pragma once

#include "output/OptimizedEncoding.h"
#include "output/fit/FitLevers.h"

#include <QCoreApplication>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <optional>

namespace tessaly {

struct FitOutcome {
    bool fitted = false;       // `bytes` is at most the limit
    bool cancelled = false;    // stopped early; `bytes` holds the best fit found until then, if any
    std::vector<uint8_t> bytes;
    SaveAsOptions options;     // the lossless options and colour choice of `bytes`
    FitLevers levers;
    QString leverText;         // FitLeverText::describe of `levers`
    int64_t smallestSize = 0;  // the smallest candidate measured
    int encodes = 0;           // candidates encoded
    QString error;             // an encoding failure, or why nothing fits
};

class FitSearch {
    Q_DECLARE_TR_FUNCTIONS(FitSearch)

public:
    // `built` is the animation as written without options, every frame a
    // full-screen picture (Save As's built GIF); `interlaced` its frames' flags.
    FitSearch(const gif::GifModel& built, std::vector<bool> interlaced);

    // Called from the searching thread after each round of candidates with
    // the size of the best fitting candidate so far (0 when none fits yet).
    using Progress = std::function<void(int64_t bestFit, int encodes)>;

    // `chosen` gives the colour count and dithering the user chose (the
    // mildest settings of those levers); the lossless options are all used.
    // `cancel` may be set from another thread.
    FitOutcome run(int64_t limit, const SaveAsOptions& chosen, const std::atomic_bool* cancel = nullptr,
                   const Progress& progress = {});

    // "500K", "2M", "2 MB", "300 KB", "1048576": bytes, or nullopt for
    // anything else or a size of zero.
    static std::optional<int64_t> parseSize(const QString& text);

private:
    struct Measured {
        int64_t size = -1;
        std::vector<uint8_t> bytes; // kept while the candidate is the best fit
    };

    SaveAsOptions optionsFor(const FitLevers& levers) const;
    // Encodes the candidates not measured yet, two at a time; false when
    // cancelled or an encoding failed.
    bool measure(const std::vector<FitLevers>& candidates);
    bool fits(const FitLevers& levers) const;
    // The mildest of `settings` (ordered mildest first) for which
    // `levers` with `set(levers, setting)` fits, knowing the last fits.
    template <typename Set>
    bool mildestFitting(FitLevers& levers, const std::vector<int>& settings, Set set);
    bool better(const FitLevers& a, const FitLevers& b) const;
    void keepIfBest(const FitLevers& levers, std::vector<uint8_t>& bytes);

    const gif::GifModel& m_built;
    std::vector<bool> m_interlaced;
    EncodableAnimation m_stored;                 // the frames as stored
    std::optional<EncodableAnimation> m_shown;   // made when frames are dropped or scaled
    SaveAsOptions m_chosen;
    int64_t m_limit = 0;
    const std::atomic_bool* m_cancel = nullptr;
    Progress m_progress;
    std::map<std::tuple<bool, int, int, bool, int, int>, int64_t> m_sizes;
    // Optimised models by every lever but the lossy level, newest last: the
    // lossy levels of one model only cost a write each.
    using BaseKey = std::tuple<bool, int, bool, int, int>;
    std::vector<std::pair<BaseKey, std::shared_ptr<const gif::GifModel>>> m_bases;
    std::shared_ptr<const gif::GifModel> base(const BaseKey& key) const;
    std::optional<FitLevers> m_best;
    std::vector<uint8_t> m_bestBytes;
    int64_t m_smallest = -1;
    int m_encodes = 0;
    QString m_error;
};

} // namespace tessaly
