// What the effect families share inside the engine: the pixel buffers of one
// render, the blend of two pixels and the threshold maps.
#pragma once

#include "generators/transitions/TransitionEffects.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tessaly::transitions {

// Three ARGB32 buffers of width x height pixels, rows packed.
struct RenderTarget {
    const uint32_t* start;
    const uint32_t* end;
    uint32_t* out;
    int width;
    int height;
};

inline constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// a + (b - a) * weight / 256 on all four channels; weight 0..256.
inline uint32_t blendPixel(uint32_t a, uint32_t b, uint32_t weight)
{
    const uint32_t inverse = 256 - weight;
    const uint32_t rb = (((a & 0x00FF00FFu) * inverse + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * inverse + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return rb | ag;
}

// Per pixel, the progress (0..65535) at which it turns to the end picture,
// and how soft the edge of the turning region is (0: hard).
struct ThresholdMap {
    int width = 0;
    int height = 0;
    float softness = 0;
    std::vector<uint16_t> values;
};

std::shared_ptr<const ThresholdMap> buildThresholdMap(const EffectRecipe& recipe, int width, int height, uint32_t seed);

// The geometric families; `p` is progress in 0..1 (exclusive).
void renderRect(const EffectRecipe& recipe, double p, const RenderTarget& target);
void renderStrip(const EffectRecipe& recipe, double p, const RenderTarget& target);

} // namespace tessaly::transitions
