// The engine's entry point: normalises the two pictures, handles the exact
// ends of the progress range, and hands the middle to the effect's family.
// Threshold maps depend only on the effect, the size and the seed, so the
// last few are kept: a run of pictures of one transition computes its map once.
#include "generators/transitions/TransitionEngine.h"

#include "generators/transitions/TransitionEffects.h"
#include "generators/transitions/TransitionRendering.h"
#include "generators/transitions/TransitionShapes.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <tuple>

namespace tessaly::transitions {

namespace {

void renderFade(FadeKind kind, double p, const RenderTarget& t)
{
    // Each fade is one or two blends: from picture a to picture b by weight.
    const uint32_t* a = t.start;
    const uint32_t* b = t.end;
    double weight = p;
    const auto through = [&](double split) {
        if (p < split) {
            b = nullptr; // black
            weight = p / split;
        } else {
            a = nullptr;
            weight = (p - split) / (1 - split);
        }
    };
    switch (kind) {
    case FadeKind::Cross: break;
    case FadeKind::Out: through(0.75); break;
    case FadeKind::In: through(0.25); break;
    case FadeKind::OutThenIn: through(0.5); break;
    }
    const auto w = uint32_t(std::clamp(std::lround(weight * 256), 0L, 256L));
    const size_t count = size_t(t.width) * size_t(t.height);
    for (size_t i = 0; i < count; ++i)
        t.out[i] = blendPixel(a ? a[i] : kOpaqueBlack, b ? b[i] : kOpaqueBlack, w);
}

void renderThreshold(const ThresholdMap& map, double p, const RenderTarget& t)
{
    const size_t count = size_t(t.width) * size_t(t.height);
    const uint16_t* values = map.values.data();
    if (map.softness <= 0) {
        const auto limit = uint32_t(p * 65536.0);
        for (size_t i = 0; i < count; ++i)
            t.out[i] = values[i] < limit ? t.end[i] : t.start[i];
        return;
    }
    // A soft edge: the band of width `softness` behind the front blends.
    const double front = p * (1 + map.softness);
    for (size_t i = 0; i < count; ++i) {
        const double c = std::clamp((front - values[i] / 65535.0) / map.softness, 0.0, 1.0);
        const auto w = uint32_t(std::lround(c * 256));
        t.out[i] = w == 0 ? t.start[i] : w == 256 ? t.end[i] : blendPixel(t.start[i], t.end[i], w);
    }
}

// The word effects draw the word at a scale that depends on progress, so
// they have no fixed map. Past 60 % the rest of the picture turns with a
// circle from the centre, so every pixel has turned by the end.
void renderWord(WordKind kind, double p, const RenderTarget& t)
{
    const WordLayout layout(kDefaultWord, t.width, t.height);
    const float cx = float(t.width) / 2, cy = float(t.height) / 2;
    const float corner = std::max(1.0f, std::hypot(cx, cy));
    const auto fromCentre = [&](double q, float x, float y, bool eachLetter) {
        const float circle = std::hypot(x - cx, y - cy) / corner;
        if (q > 0.6 && circle < float((q - 0.6) / 0.4))
            return true;
        if (eachLetter)
            return layout.letterAtEachScaled(x, y, float(std::min(1.0, q / 0.6))) >= 0;
        const double grown = q / 0.6;
        const double scale = grown <= 1 ? grown : 1 + (grown - 1) * (grown - 1) * 60;
        return layout.letterAt(x, y, float(scale)) >= 0;
    };
    for (int y = 0; y < t.height; ++y) {
        const size_t row = size_t(y) * size_t(t.width);
        for (int x = 0; x < t.width; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            bool covered = false;
            switch (kind) {
            case WordKind::ExpandingLetters: covered = fromCentre(p, px, py, true); break;
            case WordKind::WipeFromCenter: covered = fromCentre(p, px, py, false); break;
            case WordKind::WipeToCenter: covered = !fromCentre(1 - p, px, py, false); break;
            case WordKind::WipeInAndOut:
                // The inner half grows the word outwards, the outer half closes in.
                covered = std::hypot(px - cx, py - cy) < corner / 2 ? fromCentre(p, px, py, false)
                                                                    : !fromCentre(1 - p, px, py, false);
                break;
            }
            t.out[row + size_t(x)] = covered ? t.end[row + size_t(x)] : t.start[row + size_t(x)];
        }
    }
}

struct CachedMap {
    int effect, width, height;
    uint32_t seed;
    std::shared_ptr<const ThresholdMap> map;
};

std::shared_ptr<const ThresholdMap> thresholdMapFor(int effect, int width, int height, uint32_t seed)
{
    static std::mutex mutex;
    static std::vector<CachedMap> cache; // newest last
    constexpr size_t kKept = 4;
    if (!usesRandomness(effect))
        seed = 0;
    {
        const std::lock_guard lock(mutex);
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if (std::tie(it->effect, it->width, it->height, it->seed) == std::tie(effect, width, height, seed)) {
                CachedMap hit = *it;
                cache.erase(it);
                cache.push_back(hit);
                return hit.map;
            }
    }
    auto map = buildThresholdMap(effectRecipe(effect), width, height, seed);
    const std::lock_guard lock(mutex);
    cache.push_back({effect, width, height, seed, map});
    if (cache.size() > kKept)
        cache.erase(cache.begin());
    return map;
}

} // namespace

QImage render(int effect, double progress, const QImage& start, const QImage& end, uint32_t seed)
{
    const EffectRecipe& recipe = effectRecipe(effect);
    if (start.isNull())
        return {};
    const QSize size = start.size();
    QImage first = start.convertToFormat(QImage::Format_ARGB32);
    QImage last;
    if (end.isNull()) {
        last = QImage(size, QImage::Format_ARGB32);
        last.fill(kOpaqueBlack);
    } else {
        last = end.size() == size ? end : end.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        last = last.convertToFormat(QImage::Format_ARGB32);
    }
    if (!(progress > 0)) // NaN counts as the start
        return first;
    if (progress >= 100)
        return last;

    QImage result(size, QImage::Format_ARGB32);
    // ARGB32 rows are whole 32-bit words, so each buffer is packed.
    const RenderTarget target{reinterpret_cast<const uint32_t*>(first.constBits()),
                              reinterpret_cast<const uint32_t*>(last.constBits()),
                              reinterpret_cast<uint32_t*>(result.bits()), size.width(), size.height()};
    const double p = progress / 100.0;
    switch (recipe.family) {
    case Family::Fade: renderFade(FadeKind(recipe.kind), p, target); break;
    case Family::Threshold:
        renderThreshold(*thresholdMapFor(effect, size.width(), size.height(), seed), p, target);
        break;
    case Family::Rect: renderRect(recipe, p, target); break;
    case Family::Strip: renderStrip(recipe, p, target); break;
    case Family::Word: renderWord(WordKind(recipe.kind), p, target); break;
    }
    return result;
}

} // namespace tessaly::transitions
