// Writes sample animations made by the GIF engine, with what they must look
// like, for scripts/check-decoders.sh and for the fuzz seed corpus.
//
//   gif_samples OUTDIR
//
// For every sample NAME it writes NAME.gif, NAME.rgba (every composited frame
// as a browser shows it, RGBA, frames one after another), NAME.idx (each
// image's colour indexes in display order, images one after another) and
// NAME.txt ("width height frames").
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

using namespace tessaly::gif;

namespace {

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

// Writes the sample from its encoded bytes, so the expectations come from
// exactly what decoders will read.
bool emit(const std::string& dir, const std::string& name, const std::vector<uint8_t>& gif)
{
    const GifReadResult r = GifReader().loadFromBuffer(gif);
    if (!r.ok() || !r.warnings.empty()) {
        std::fprintf(stderr, "%s: own reader: %s\n", name.c_str(),
            r.ok() ? r.warnings.front().c_str() : r.error.message.c_str());
        return false;
    }
    std::vector<uint8_t> rgba, idx;
    for (const RgbaImage& img : compositeAll(r.model))
        rgba.insert(rgba.end(), img.pixels.begin(), img.pixels.end());
    for (const GifFrame& f : r.model.frames)
        idx.insert(idx.end(), f.indices.begin(), f.indices.end());
    const std::string base = dir + "/" + name;
    const std::string meta = std::to_string(r.model.screenWidth) + " " + std::to_string(r.model.screenHeight) + " "
        + std::to_string(r.model.frames.size()) + "\n";
    return writeFile(base + ".gif", gif) && writeFile(base + ".rgba", rgba) && writeFile(base + ".idx", idx)
        && writeFile(base + ".txt", std::vector<uint8_t>(meta.begin(), meta.end()));
}

RgbImage gradient(int w, int h, int phase)
{
    RgbImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, Rgb{uint8_t(x * 255 / w), uint8_t((y * 255 / h + phase * 40) & 0xFF), uint8_t((x ^ y) * 3)});
    return img;
}

std::vector<uint8_t> writerAnimation()
{
    // Many colours (histogram masks get coarsened), delays, looping, and a
    // transparent colour in the last frame.
    GifWriter w;
    for (int i = 0; i < 3; ++i) {
        RgbImage img = gradient(96, 64, i);
        if (i == 2)
            for (int y = 10; y < 30; ++y)
                for (int x = 20; x < 70; ++x)
                    img.set(x, y, Rgb{1, 2, 3});
        w.addFrame(img);
        w.setAnimateInterval(size_t(i), uint16_t(100 + 50 * i));
        w.setDisposal(size_t(i), 1);
    }
    w.setTransparentColor(2, Rgb{1, 2, 3});
    w.setLooping(true);
    w.setRepeatCount(0);
    w.setComment({"made by the sample tool"});
    std::vector<uint8_t> out;
    w.saveToBuffer(out);
    return out;
}

std::vector<uint8_t> singleFrame87a()
{
    GifWriter w;
    RgbImage img(17, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x)
            img.set(x, y, (x + y) % 3 ? Rgb{200, 30, 60} : Rgb{10, 220, 90});
    w.addFrame(img);
    std::vector<uint8_t> out;
    w.saveToBuffer(out);
    return out;
}

GifFrame subImage(int left, int top, int w, int h, int seed, int colors)
{
    GifFrame f;
    f.left = uint16_t(left);
    f.top = uint16_t(top);
    f.width = uint16_t(w);
    f.height = uint16_t(h);
    std::mt19937 rng{unsigned(seed)};
    for (int i = 0; i < w * h; ++i)
        f.indices.push_back(uint8_t((i / 3 + rng() % 2) % colors));
    return f;
}

ColorTable palette(int n, int seed)
{
    std::mt19937 rng{unsigned(seed)};
    ColorTable t;
    for (int i = 0; i < n; ++i)
        t.push_back(Rgb{uint8_t(rng()), uint8_t(rng()), uint8_t(rng())});
    return t;
}

// Partial frames over a full first frame, with every disposal that decoders
// agree on, transparency, a local table and an interlaced sub-image.
std::vector<uint8_t> subImages()
{
    GifModel m;
    m.screenWidth = 40;
    m.screenHeight = 30;
    m.globalColorTable = palette(16, 1);
    m.loop = GifLoop{2, std::nullopt};
    GifFrame base = subImage(0, 0, 40, 30, 1, 16);
    base.control = GifGraphicControl{DisposalLeave, false, 20, false, 0};
    m.frames.push_back(base);

    GifFrame a = subImage(5, 4, 12, 9, 2, 16); // restore to background afterwards
    a.control = GifGraphicControl{DisposalBackground, false, 20, true, 3};
    m.frames.push_back(a);

    GifFrame b = subImage(20, 10, 15, 15, 3, 8); // own table, restore previous
    b.localColorTable = palette(8, 9);
    b.control = GifGraphicControl{DisposalPrevious, false, 20, true, 0};
    m.frames.push_back(b);

    GifFrame c = subImage(2, 15, 30, 13, 4, 16); // interlaced, left in place
    c.interlaced = true;
    c.control = GifGraphicControl{DisposalLeave, false, 20, false, 0};
    m.frames.push_back(c);

    GifFrame d = subImage(10, 0, 5, 30, 5, 16);
    d.control = GifGraphicControl{DisposalUnspecified, false, 20, true, 7};
    m.frames.push_back(d);
    std::vector<uint8_t> out;
    writeGifModel(m, out);
    return out;
}

// Starts see-through: the first image covers part of the screen and has
// transparent pixels, so decoders must keep alpha throughout.
std::vector<uint8_t> transparentStart()
{
    GifModel m;
    m.screenWidth = 24;
    m.screenHeight = 20;
    m.globalColorTable = palette(8, 3);
    GifFrame a = subImage(2, 3, 16, 12, 6, 8);
    a.control = GifGraphicControl{DisposalLeave, false, 10, true, 2};
    m.frames.push_back(a);
    GifFrame b = subImage(8, 6, 10, 10, 7, 8);
    b.control = GifGraphicControl{DisposalBackground, false, 10, true, 5};
    m.frames.push_back(b);
    GifFrame c = subImage(0, 0, 12, 8, 8, 8);
    c.control = GifGraphicControl{DisposalPrevious, false, 10, false, 0};
    m.frames.push_back(c);
    GifFrame d = subImage(14, 10, 10, 10, 9, 8);
    d.control = GifGraphicControl{DisposalLeave, false, 10, true, 1};
    m.frames.push_back(d);
    std::vector<uint8_t> out;
    writeGifModel(m, out);
    return out;
}

// Noise defeats the dictionary: many table resets, 8-bit codes.
std::vector<uint8_t> noise()
{
    GifModel m;
    m.screenWidth = 200;
    m.screenHeight = 150;
    m.globalColorTable = palette(256, 5);
    std::mt19937 rng(77);
    for (int k = 0; k < 2; ++k) {
        GifFrame f;
        f.width = 200;
        f.height = 150;
        f.interlaced = k == 1;
        f.control = GifGraphicControl{DisposalLeave, false, 5, false, 0};
        for (int i = 0; i < 200 * 150; ++i)
            f.indices.push_back(uint8_t(rng()));
        m.frames.push_back(f);
    }
    std::vector<uint8_t> out;
    writeGifModel(m, out);
    return out;
}

// One block of noise over and over: the encoder keeps its code table once
// it is full (no clear code), which decoders must follow.
std::vector<uint8_t> repeatedBlock()
{
    GifModel m;
    m.screenWidth = 320;
    m.screenHeight = 240;
    m.globalColorTable = palette(16, 9);
    std::mt19937 rng(5);
    std::vector<uint8_t> block(3000);
    for (uint8_t& v : block)
        v = uint8_t(rng() % 16);
    GifFrame f;
    f.width = 320;
    f.height = 240;
    for (int i = 0; i < 320 * 240; ++i)
        f.indices.push_back(block[size_t(i) % block.size()]);
    m.frames.push_back(f);
    std::vector<uint8_t> out;
    writeGifModel(m, out);
    return out;
}

// Two colours: the smallest code size.
std::vector<uint8_t> twoColours()
{
    GifModel m;
    m.version = GifVersion::Gif87a;
    m.screenWidth = 33;
    m.screenHeight = 17;
    m.globalColorTable = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    GifFrame f;
    f.width = 33;
    f.height = 17;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x)
            f.indices.push_back(uint8_t(((x / 4) + (y / 3)) % 2));
    m.frames.push_back(f);
    std::vector<uint8_t> out;
    writeGifModel(m, out);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = emit(dir, "writer_animation", writerAnimation()) && emit(dir, "single_87a", singleFrame87a())
        && emit(dir, "sub_images", subImages()) && emit(dir, "noise", noise())
        && emit(dir, "two_colours", twoColours()) && emit(dir, "transparent_start", transparentStart())
        && emit(dir, "repeated_block", repeatedBlock());
    return ok ? 0 : 1;
}
