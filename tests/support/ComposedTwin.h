// Frame-optimised animations against their composed twins: the same frames
// as full opaque pictures that each cover the screen, the frames drawn as
// they play. An operation must come out the same on both, seen over time as
// the saved GIF plays.
#pragma once

#include "document/AnimationDocument.h"
#include "document/FrameComposer.h"
#include "document/SeeThrough.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifCompositor.h"
#include "output/gif/GifReader.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace tessaly::test {

// Fills `twin` with every frame of `source` as it plays (FrameComposer), each
// the whole screen, left in place (disposal "leave"), without transparency;
// delays, background and loop as in `source`. All frames are selected.
inline void makeComposedTwin(const AnimationDocument& source, AnimationDocument& twin)
{
    twin.clearDocument();
    FrameComposer composer(source);
    const QSize screen = composer.screenSize();
    for (int i = 0; i < source.frameCount(); ++i) {
        const QImage shown = composer.composed(i);
        FrameParams p = source.params(i);
        p.Width = p.GIF_WinWidth = screen.width();
        p.Height = p.GIF_WinHeight = screen.height();
        p.GIF_XPos = p.GIF_YPos = 0;
        p.GIF_Action = DisposalLeave;
        p.GIF_FlagTranspColor = false;
        // 24 bits where every pixel shows; a pixel that no frame covers stays
        // see-through (the caller checks its fixtures have none).
        twin.appendFrame(asFramePicture(shown), p);
    }
    twin.setAnimation(source.animation());
    twin.flags() = source.flags();
    QList<int> all;
    for (int i = 0; i < twin.frameCount(); ++i)
        all.append(i);
    if (!all.isEmpty()) {
        twin.setSelection(all, 0);
        twin.loadFrameLayer(0);
    }
}

// Every frame of a GIF composed as a browser shows it.
inline std::vector<gif::RgbaImage> shownFrames(const std::vector<uint8_t>& bytes, std::string& error)
{
    const gif::GifReadResult read = gif::GifReader().loadFromBuffer(bytes);
    if (read.error)
        error = read.error.message;
    return gif::compositeAll(read.model);
}

// The document as the editor saves it (plain save) and as it then plays.
inline std::vector<gif::RgbaImage> shownAsSaved(const AnimationDocument& document, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (gif::GifError e = encodePlainSave(document, bytes)) {
        error = e.message;
        return {};
    }
    return shownFrames(bytes, error);
}

inline constexpr double kIdenticalPsnr = 99.0;

// Peak signal-to-noise ratio over the red, green, blue and alpha channels;
// kIdenticalPsnr for equal pictures, 0 for pictures of different sizes.
inline double psnr(const gif::RgbaImage& a, const gif::RgbaImage& b)
{
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const double d = double(a.pixels[i]) - double(b.pixels[i]);
        sum += d * d;
    }
    if (sum == 0)
        return kIdenticalPsnr;
    const double mse = sum / double(a.pixels.size());
    return std::min(kIdenticalPsnr - 1, 10 * std::log10(255.0 * 255.0 / mse));
}

// Two animations compared frame by frame.
struct ShownComparison {
    bool sameFrameCount = false;
    double minPsnr = 0;   // over every frame; kIdenticalPsnr when all are equal
    int worstFrame = -1;
    std::vector<double> perFrame;

    std::string text() const
    {
        std::ostringstream out;
        out.precision(4);
        if (!sameFrameCount)
            out << "different frame counts; ";
        out << "min PSNR " << minPsnr << " dB at frame " << worstFrame << " (per frame:";
        for (double v : perFrame)
            out << ' ' << v;
        out << ')';
        return out.str();
    }
};

inline ShownComparison compareShown(const std::vector<gif::RgbaImage>& a, const std::vector<gif::RgbaImage>& b)
{
    ShownComparison c;
    c.sameFrameCount = a.size() == b.size() && !a.empty();
    c.minPsnr = c.sameFrameCount ? kIdenticalPsnr : 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const double v = psnr(a[i], b[i]);
        c.perFrame.push_back(v);
        if (c.worstFrame < 0 || v < c.perFrame[size_t(c.worstFrame)])
            c.worstFrame = int(i);
    }
    if (c.worstFrame >= 0)
        c.minPsnr = std::min(c.minPsnr, c.perFrame[size_t(c.worstFrame)]);
    return c;
}

} // namespace tessaly::test
