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
// the whole screen, without transparency, left in place (disposal "leave");
// delays, background and loop as in `source`. All frames are selected.
// Where nothing shows on the screen (a clear-screen animation), a frame
// keeps those pixels see-through, and then every frame restores to the
// background, so that each shows exactly its own picture.
inline void makeComposedTwin(const AnimationDocument& source, AnimationDocument& twin)
{
    twin.clearDocument();
    FrameComposer composer(source);
    const QSize screen = composer.screenSize();
    std::vector<QImage> pictures;
    bool clear = false;
    for (int i = 0; i < source.frameCount(); ++i) {
        // 24 bits where every pixel shows.
        pictures.push_back(asFramePicture(composer.composed(i)));
        clear = clear || hasSeeThroughPixels(pictures.back());
    }
    for (int i = 0; i < source.frameCount(); ++i) {
        FrameParams p = source.params(i);
        p.Width = p.GIF_WinWidth = screen.width();
        p.Height = p.GIF_WinHeight = screen.height();
        p.GIF_XPos = p.GIF_YPos = 0;
        p.GIF_Action = clear ? DisposalBackground : DisposalLeave;
        p.GIF_FlagTranspColor = hasSeeThroughPixels(pictures[size_t(i)]);
        twin.appendFrame(pictures[size_t(i)], p);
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

// A GIF as it plays: every frame composed as a browser shows it, with the
// time it stays on the screen (hundredths of a second).
struct ShownFrame {
    gif::RgbaImage picture;
    int delay = 0;
};
using Shown = std::vector<ShownFrame>;

inline Shown shownFrames(const std::vector<uint8_t>& bytes, std::string& error)
{
    const gif::GifReadResult read = gif::GifReader().loadFromBuffer(bytes);
    if (read.error)
        error = read.error.message;
    std::vector<gif::RgbaImage> pictures = gif::compositeAll(read.model);
    Shown shown;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const gif::GifFrame& frame = read.model.frames[i];
        shown.push_back({std::move(pictures[i]), frame.control ? int(frame.control->delay) : 0});
    }
    return shown;
}

// The document as the editor saves it (plain save) and as it then plays.
inline Shown shownAsSaved(const AnimationDocument& document, std::string& error)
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

// Two animations compared over time: at every moment one of them changes
// its picture, what both show then. An encoder may merge frames that look
// the same into one with the sum of their delays; that plays the same.
struct ShownComparison {
    bool sameLength = false; // both play as long and have frames
    double minPsnr = 0;      // over every moment; kIdenticalPsnr when all are equal
    int worstTime = -1;      // hundredths of a second from the start
    size_t worstFrames[2] = {0, 0};
    std::vector<double> perMoment;

    std::string text() const
    {
        std::ostringstream out;
        out.precision(4);
        if (!sameLength)
            out << "different lengths; ";
        out << "min PSNR " << minPsnr << " dB at " << worstTime << " cs (frame " << worstFrames[0] << " against "
            << worstFrames[1] << "; per moment:";
        for (double v : perMoment)
            out << ' ' << v;
        out << ')';
        return out.str();
    }
};

inline ShownComparison compareShown(const Shown& a, const Shown& b)
{
    ShownComparison c;
    const auto length = [](const Shown& s) {
        int total = 0;
        for (const ShownFrame& f : s)
            total += f.delay;
        return total;
    };
    c.sameLength = !a.empty() && !b.empty() && length(a) == length(b);
    if (!c.sameLength)
        return c;
    c.minPsnr = kIdenticalPsnr;
    // Walk both timelines; each step ends where the first of the two
    // current frames ends. Frames without a delay are compared in order.
    size_t i = 0, j = 0;
    int time = 0, endA = a[0].delay, endB = b[0].delay;
    while (i < a.size() && j < b.size()) {
        const double v = psnr(a[i].picture, b[j].picture);
        c.perMoment.push_back(v);
        if (c.worstTime < 0 || v < c.minPsnr) {
            c.minPsnr = std::min(c.minPsnr, v);
            c.worstTime = time;
            c.worstFrames[0] = i;
            c.worstFrames[1] = j;
        }
        const int next = std::min(endA, endB);
        const bool stepA = endA == next, stepB = endB == next;
        time = next;
        if (stepA && ++i < a.size())
            endA += a[i].delay;
        if (stepB && ++j < b.size())
            endB += b[j].delay;
    }
    c.sameLength = i == a.size() && j == b.size();
    if (!c.sameLength)
        c.minPsnr = 0;
    return c;
}

} // namespace tessaly::test
