// Frame-optimised GIFs as screen recorders and GIF optimisers write them: the
// first frame whole, every later frame only the rectangle that changed, with
// the unchanged pixels inside it transparent and disposal "leave".
#pragma once

#include "output/gif/GifModel.h"
#include "output/gif/GifModelWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tessaly::test {

// One full picture of the animation: a palette index per pixel.
struct IndexedScene {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    uint8_t at(int x, int y) const { return indices[size_t(y) * size_t(width) + size_t(x)]; }
};

// Optimises `scenes` (all of one size, indexes below `transparentIndex`) into a
// model with `palette` as its global table.
inline gif::GifModel optimisedGif(const std::vector<IndexedScene>& scenes, const gif::ColorTable& palette,
                                  uint8_t transparentIndex, uint16_t delay = 8)
{
    gif::GifModel model;
    model.screenWidth = uint16_t(scenes.front().width);
    model.screenHeight = uint16_t(scenes.front().height);
    model.globalColorTable = palette;
    model.loop = gif::GifLoop{};
    for (size_t n = 0; n < scenes.size(); ++n) {
        const IndexedScene& now = scenes[n];
        int x0 = 0, y0 = 0, x1 = now.width, y1 = now.height;
        if (n > 0) {
            const IndexedScene& before = scenes[n - 1];
            x0 = now.width, y0 = now.height, x1 = 0, y1 = 0;
            for (int y = 0; y < now.height; ++y)
                for (int x = 0; x < now.width; ++x)
                    if (now.at(x, y) != before.at(x, y)) {
                        x0 = std::min(x0, x), y0 = std::min(y0, y);
                        x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                    }
            if (x0 >= x1) // nothing changed: one transparent pixel
                x0 = y0 = 0, x1 = y1 = 1;
        }
        gif::GifFrame frame;
        frame.left = uint16_t(x0);
        frame.top = uint16_t(y0);
        frame.width = uint16_t(x1 - x0);
        frame.height = uint16_t(y1 - y0);
        frame.control = gif::GifGraphicControl{gif::DisposalLeave, false, delay, n > 0, transparentIndex};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                frame.indices.push_back(n > 0 && now.at(x, y) == scenes[n - 1].at(x, y) ? transparentIndex
                                                                                        : now.at(x, y));
        model.frames.push_back(std::move(frame));
    }
    return model;
}

// A ball crossing a landscape: sky bands, hills, a sun; `frames` scenes of
// width x height. Palette entries 0..7 are used, 8 is free for transparency.
inline std::vector<IndexedScene> bouncingBallScenes(int frames, int width, int height)
{
    std::vector<IndexedScene> scenes;
    for (int n = 0; n < frames; ++n) {
        IndexedScene s{width, height, std::vector<uint8_t>(size_t(width) * size_t(height))};
        const double t = frames > 1 ? double(n) / (frames - 1) : 0.0;
        const double bx = 12 + t * (width - 24);
        const double by = height * 0.62 - std::abs(std::sin(t * 3 * 3.14159265)) * height * 0.45;
        const double r = std::max(3.0, height * 0.08);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t c = uint8_t(y * 3 / std::max(1, height * 2 / 3)); // sky bands 0..2
                const double hill = height * (0.72 + 0.08 * std::sin(x * 0.07));
                if (y >= hill)
                    c = y >= height * 0.9 ? 4 : 3; // grass, soil
                const double sx = x - width * 0.8, sy = y - height * 0.2;
                if (sx * sx + sy * sy < r * r * 2.2)
                    c = 5; // sun
                const double dx = x - bx, dy = y - by;
                if (dx * dx + dy * dy < r * r)
                    c = dx + dy < -r * 0.6 ? 7 : 6; // ball with a highlight
                s.indices[size_t(y) * size_t(width) + size_t(x)] = c;
            }
        scenes.push_back(std::move(s));
    }
    return scenes;
}

inline gif::ColorTable bouncingBallPalette()
{
    return {{120, 180, 235}, {150, 200, 240}, {185, 220, 245}, {70, 160, 70}, {120, 85, 50},
            {250, 210, 60}, {210, 40, 40}, {255, 200, 200}, {0, 0, 0}};
}

inline std::vector<uint8_t> gifBytes(const gif::GifModel& model)
{
    std::vector<uint8_t> bytes;
    gif::writeGifModel(model, bytes);
    return bytes;
}

} // namespace tessaly::test
