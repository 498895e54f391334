// A GIF whose images cover the whole screen and carry no graphic control
// extension, for the tests of the defaults such blocks get (delay, disposal,
// fill colour, no transparency).
#pragma once

#include "output/gif/GifModelWriter.h"
#include "support/FileContents.h"

#include <QString>

namespace tessaly::test {

inline QString writePlainGif(const QString& path, int frames, uint16_t width, uint16_t height)
{
    gif::GifModel model;
    model.screenWidth = width;
    model.screenHeight = height;
    model.globalColorTable = {{0, 0, 0}, {255, 255, 255}};
    for (int i = 0; i < frames; ++i) {
        gif::GifFrame f;
        f.width = width;
        f.height = height;
        f.indices.assign(size_t(width) * height, uint8_t(i % 2));
        model.frames.push_back(f);
    }
    std::vector<uint8_t> bytes;
    if (gif::writeGifModel(model, bytes))
        return {};
    put(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return path;
}

} // namespace tessaly::test
