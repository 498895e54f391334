// The size-limit search: stages of levers, bisection within each.
#include "output/fit/FitSearch.h"

#include "document/MemoryBudget.h"

#include "output/fit/FitVariants.h"

#include <QRegularExpression>
#include <algorithm>
#include <future>
#include <limits>

namespace tessaly {

namespace {

// Identifies a candidate in the table of measured sizes. A new lever must be added here, or
// settings that differ only in it would share one size.
auto keyOf(const FitLevers& l)
{
    return std::tuple(l.globalMap, l.lossy, l.colourEntry, l.ditherOff, l.dropEvery, l.scalePercent);
}

// The same without the lossy level. That level is applied when the model is written, so candidates
// differing only in it share one optimized model and skip the costly part.
auto baseKeyOf(const FitLevers& l) { return std::tuple(l.globalMap, l.colourEntry, l.ditherOff, l.dropEvery, l.scalePercent); }

// Models kept for further lossy levels.
constexpr size_t kKeptBases = 3;

bool reshapes(const FitLevers& l) { return l.dropEvery >= 2 || l.scalePercent < 100; }

// Fewer frames dropped is better; 0 drops none.
int keptShare(int dropEvery) { return dropEvery >= 2 ? dropEvery : std::numeric_limits<int>::max(); }

// Lets run treat the levers alike: a list of settings plus a way to store one in a FitLevers and
// read it back.
struct Lever {
    std::vector<int> settings; // mildest first
    void (*set)(FitLevers&, int);
    int (*get)(const FitLevers&);
};

} // namespace

FitSearch::FitSearch(const gif::GifModel& built, std::vector<bool> interlaced)
    : m_built(built), m_interlaced(std::move(interlaced))
{
}

// Accepts sizes such as "1.5K" (1536) and "500 kB" (512000), with K as 1024 and M as 1024 squared.
// Nine digits with M come to about 10^15, well inside int64_t. Anything under one byte, such as
// "0.5", is rejected after rounding down.
std::optional<int64_t> FitSearch::parseSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,9}(?:\\.\\d{1,6})?)\\s*([KkMm]?)[Bb]?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString unit = m.captured(2).toUpper();
    const double scale = unit == QLatin1String("M") ? 1024.0 * 1024.0 : unit == QLatin1String("K") ? 1024.0 : 1.0;
    const double bytes = std::floor(m.captured(1).toDouble() * scale);
    if (bytes < 1.0)
        return std::nullopt;
    return int64_t(bytes);
}

SaveAsOptions FitSearch::optionsFor(const FitLevers& levers) const
{
    // Starts from the user's options and always turns on the optimisations of the next line. The
    // dithering choice is kept unless its lever is pulled.
    SaveAsOptions o = m_chosen;
    o.crop = o.merge = o.removePassiveElements = o.sortAndPackColourMaps = true;
    o.createGlobalColourMap = levers.globalMap;
    o.colourEntry = levers.colourEntry;
    o.lossy = levers.lossy;
    if (levers.ditherOff)
        o.ditherEntry = 0;
    return o;
}

bool FitSearch::fits(const FitLevers& levers) const
{
    // A candidate not yet measured counts as not fitting, so measure has to run first.
    const auto it = m_sizes.find(keyOf(levers));
    return it != m_sizes.end() && it->second <= m_limit;
}

// Compares the levers from least wanted to most wanted, and the first difference decides: full
// size with every 2nd frame dropped beats 90 % size with all frames. Size matters only when just
// the global map differs, and then both candidates must already be in m_sizes.
bool FitSearch::better(const FitLevers& a, const FitLevers& b) const
{
    if (a.scalePercent != b.scalePercent)
        return a.scalePercent > b.scalePercent;
    if (a.dropEvery != b.dropEvery)
        return keptShare(a.dropEvery) > keptShare(b.dropEvery);
    if (a.ditherOff != b.ditherOff)
        return !a.ditherOff;
    if (a.colourEntry != b.colourEntry)
        return a.colourEntry < b.colourEntry;
    if (a.lossy != b.lossy)
        return a.lossy < b.lossy;
    return m_sizes.at(keyOf(a)) < m_sizes.at(keyOf(b));
}

// Takes the bytes over when the candidate wins, so the caller must read their size beforehand.
void FitSearch::keepIfBest(const FitLevers& levers, std::vector<uint8_t>& bytes)
{
    if (int64_t(bytes.size()) > m_limit)
        return;
    if (!m_best || better(levers, *m_best)) {
        m_best = levers;
        m_bestBytes = std::move(bytes);
    }
}

std::shared_ptr<const gif::GifModel> FitSearch::base(const BaseKey& key) const
{
    for (const auto& [k, model] : m_bases)
        if (k == key)
            return model;
    return nullptr;
}

// Encodes the candidates whose size is not yet known, two at a time, and offers each to
// keepIfBest. Returns false on a cancel or an error; m_error is filled only for an error, and
// finish tells the two apart by that.
bool FitSearch::measure(const std::vector<FitLevers>& candidates)
{
    std::vector<FitLevers> todo;
    for (const FitLevers& c : candidates)
        if (!m_sizes.count(keyOf(c)) && std::find(todo.begin(), todo.end(), c) == todo.end())
            todo.push_back(c);
    // Made here, before work is spread over threads, so that optimize only reads it. Candidates
    // that keep all frames at full size do not need it.
    for (const FitLevers& c : todo)
        if (reshapes(c) && !m_shown)
            m_shown = shownAnimation(m_built, m_interlaced);

    auto optimize = [this](const FitLevers& levers, gif::GifModel& model) {
        const SaveAsOptions options = optionsFor(levers);
        if (!reshapes(levers))
            return optimizedModel(m_stored, options, model);
        return optimizedModel(scaledAnimation(withEveryNthDropped(*m_shown, levers.dropEvery), levers.scalePercent),
                              options, model);
    };
    // Each candidate works on copies of the frames (dropped, scaled,
    // reduced): two at once only while that stays well within the budget.
    size_t frameBytes = 0;
    for (const EncodableFrame& f : m_stored.frames)
        frameBytes += f.picture.pixels.size();
    const bool besideFits = frameBytes * 8 <= kDocumentMemoryBudget;
    // Runs `work(0)` here and `work(1)` on another thread when there are two
    // and they fit; one after the other otherwise.
    auto twice = [besideFits](size_t count, const auto& work) {
        if (count == 0)
            return gif::GifError{};
        std::future<gif::GifError> other;
        // A deferred task runs on this thread inside get(), after work(0). Either way get()
        // returns only once the task is done, so the locals that work refers to are still alive.
        if (count > 1)
            other = std::async(besideFits ? std::launch::async : std::launch::deferred, work, size_t(1));
        gif::GifError first = work(size_t(0));
        gif::GifError second = other.valid() ? other.get() : gif::GifError{};
        // Both tasks run even if the first fails, and the first one's error wins.
        return first ? first : second;
    };

    for (size_t i = 0; i < todo.size(); i += 2) {
        // Checked between pairs only, so a cancel waits for the encodes already under way.
        if (m_cancel && m_cancel->load())
            return false;
        const std::vector<FitLevers> pair(todo.begin() + long(i), todo.begin() + long(std::min(i + 2, todo.size())));
        // Models first (the costly part), one per core; then the writes.
        std::vector<FitLevers> missing;
        // Two candidates of a pair may need the same model, for example when they differ only in
        // lossy level; it is then built once.
        for (const FitLevers& c : pair)
            if (!base(baseKeyOf(c)) && std::none_of(missing.begin(), missing.end(), [&](const FitLevers& m) {
                    return baseKeyOf(m) == baseKeyOf(c);
                }))
                missing.push_back(c);
        std::vector<gif::GifModel> built(missing.size());
        gif::GifError error = twice(missing.size(), [&](size_t k) { return optimize(missing[k], built[k]); });
        for (size_t k = 0; k < missing.size(); ++k)
            m_bases.emplace_back(baseKeyOf(missing[k]), std::make_shared<const gif::GifModel>(std::move(built[k])));
        // These pointers are taken before old models are discarded, so a model this pair needs
        // stays alive even if it leaves m_bases.
        std::vector<std::shared_ptr<const gif::GifModel>> models;
        for (const FitLevers& c : pair)
            models.push_back(base(baseKeyOf(c)));
        // The oldest go first: three kept models plus two new ones lose the first two.
        while (m_bases.size() > kKeptBases)
            m_bases.erase(m_bases.begin());
        std::vector<std::vector<uint8_t>> bytes(pair.size());
        if (!error)
            error = twice(pair.size(), [&](size_t k) { return writeWithLossy(*models[k], pair[k].lossy, bytes[k]); });
        if (error) {
            m_error = QString::fromStdString(error.message);
            return false;
        }
        for (size_t k = 0; k < pair.size(); ++k) {
            const int64_t size = int64_t(bytes[k].size());
            // Must come before keepIfBest, whose comparison may look this size up.
            m_sizes[keyOf(pair[k])] = size;
            ++m_encodes;
            if (m_smallest < 0 || size < m_smallest)
                m_smallest = size;
            keepIfBest(pair[k], bytes[k]);
        }
        if (m_progress)
            m_progress(m_best ? int64_t(m_bestBytes.size()) : 0, m_encodes);
    }
    return true;
}

template <typename Set>
bool FitSearch::mildestFitting(FitLevers& levers, const std::vector<int>& settings, Set set)
{
    // settings.back() fits; lo is the mildest known not to (or -1).
    int lo = -1;
    // Throughout the loop hi fits and lo does not, with -1 standing for nothing ruled out. The
    // caller must have made sure that the last setting fits with the other levers as they are; it
    // is not measured here.
    int hi = int(settings.size()) - 1;
    while (hi - lo > 1) {
        std::vector<int> probes;
        if (hi - lo == 2)
            probes = {lo + 1};
        else
            probes = {lo + (hi - lo) / 3, lo + 2 * (hi - lo) / 3};
        probes.erase(std::unique(probes.begin(), probes.end()), probes.end());
        std::vector<FitLevers> candidates;
        for (int p : probes) {
            FitLevers c = levers;
            set(c, settings[size_t(p)]);
            candidates.push_back(c);
        }
        if (!measure(candidates))
            return false;
        bool found = false;
        // Probes run from mild to strong, so the first that fits becomes hi and the stronger one
        // no longer matters.
        for (size_t k = 0; k < probes.size() && !found; ++k) {
            if (fits(candidates[k])) {
                hi = probes[k];
                found = true;
            } else {
                lo = probes[k];
            }
        }
    }
    set(levers, settings[size_t(hi)]);
    return true;
}

FitOutcome FitSearch::run(int64_t limit, const SaveAsOptions& chosen, const std::atomic_bool* cancel,
                          const Progress& progress)
{
    m_limit = limit;
    m_chosen = chosen;
    m_cancel = cancel;
    m_progress = progress;
    // Sizes and models depend on the chosen options and are dropped for each run. m_stored and
    // m_shown come only from the constructor's arguments and are kept.
    m_sizes.clear();
    m_bases.clear();
    m_best.reset();
    m_bestBytes.clear();
    m_smallest = -1;
    m_encodes = 0;
    m_error.clear();
    if (m_stored.frames.empty())
        m_stored = animationOfModel(m_built, m_interlaced);

    FitLevers start;
    start.colourEntry = chosen.colourEntry;
    start.lossy = chosen.lossy;

    std::vector<Lever> levers;
    // The user's own level is the mildest setting and only stronger levels follow, so the search
    // does not go below what was chosen.
    Lever lossy{{chosen.lossy}, [](FitLevers& l, int v) { l.lossy = v; }, [](const FitLevers& l) { return l.lossy; }};
    for (int level : fitLossySettings())
        if (level > chosen.lossy)
            lossy.settings.push_back(level);
    levers.push_back(lossy);
    if (chosen.colourEntry <= 5) {
        Lever colours{{}, [](FitLevers& l, int v) { l.colourEntry = v; }, [](const FitLevers& l) { return l.colourEntry; }};
        // A choice of entry 2 gives the settings 2, 3, 4 and 5.
        for (int e = chosen.colourEntry; e <= 5; ++e)
            colours.settings.push_back(e);
        levers.push_back(colours);
    }
    if (chosen.ditherEntry != 0)
        levers.push_back({{0, 1}, [](FitLevers& l, int v) { l.ditherOff = v != 0; },
                          [](const FitLevers& l) { return int(l.ditherOff); }});
    levers.push_back({fitDropSettings(), [](FitLevers& l, int v) { l.dropEvery = v; },
                      [](const FitLevers& l) { return l.dropEvery; }});
    levers.push_back({fitScaleSettings(), [](FitLevers& l, int v) { l.scalePercent = v; },
                      [](const FitLevers& l) { return l.scalePercent; }});

    // Reports the best candidate measured, not the levers the search ended on. A cancelled or
    // failed search still hands over a fitting file if it found one. The bytes are moved out, so
    // this can be called once per run.
    auto finish = [&](bool completed) {
        FitOutcome out;
        out.cancelled = !completed && m_error.isEmpty();
        out.encodes = m_encodes;
        out.smallestSize = std::max<int64_t>(m_smallest, 0);
        out.error = m_error;
        if (m_best) {
            out.fitted = true;
            out.levers = *m_best;
            out.options = optionsFor(*m_best);
            out.leverText = FitLeverText::describe(*m_best, start);
            out.bytes = std::move(m_bestBytes);
        } else if (completed) {
            out.error = tr("The smallest file reached is %1, larger than the limit of %2.")
                            .arg(SaveAsPreview::SizeText(out.smallestSize), SaveAsPreview::SizeText(m_limit));
        }
        return out;
    };

    // Lossless first, with and without one global colour map.
    FitLevers withGlobal = start;
    withGlobal.globalMap = true;
    if (!measure({start, withGlobal}))
        return finish(false);
    // On equal sizes the version without the global map is kept. The choice then stays fixed for
    // the stages below.
    FitLevers current = m_sizes.at(keyOf(withGlobal)) < m_sizes.at(keyOf(start)) ? withGlobal : start;
    if (fits(current))
        return finish(true);

    // Each stage sets one more lever to its strongest and leaves it there if the file is still too
    // large. The first stage that fits is where bisection starts.
    for (size_t s = 0; s < levers.size(); ++s) {
        levers[s].set(current, levers[s].settings.back());
        if (!measure({current}))
            return finish(false);
        if (!fits(current))
            continue;
        if (!mildestFitting(current, levers[s].settings, levers[s].set))
            return finish(false);
        // The levers before were at their strongest: give back what the
        // limit allows, the least wanted first (fewer colours before lossy
        // compression), so the preferred levers keep the work.
        for (size_t e = s; e-- > 0;) {
            const std::vector<int>& all = levers[e].settings;
            const auto upTo = std::find(all.begin(), all.end(), levers[e].get(current));
            // Ends with the setting in use, which is known to fit, as mildestFitting requires.
            // Each call leaves current fitting, so the next lever can be eased in turn.
            const std::vector<int> milder(all.begin(), upTo == all.end() ? all.end() : upTo + 1);
            if (!mildestFitting(current, milder, levers[e].set))
                return finish(false);
        }
        return finish(true);
    }
    // Even all levers at their strongest were not enough; finish turns this into the message
    // naming the smallest size reached.
    return finish(true);
}

} // namespace tessaly
