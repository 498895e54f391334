// Fuzz target: parses arbitrary bytes as a GIF, composites every frame read,
// and checks that what the reader accepts can be written and read back
// unchanged (the reader's repairs leave a model the writer takes as is).
#include "output/gif/GifCompositor.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tessaly::gif;

namespace {

// Comments without text are not written, and the version follows the
// extensions, so those are the only differences a rewrite may make.
void normalise(GifModel& m)
{
    auto prune = [](std::vector<GifComment>& comments) {
        std::erase_if(comments, [](const GifComment& c) {
            for (const auto& l : c.lines)
                if (!l.empty())
                    return false;
            return true;
        });
    };
    m.version = GifVersion::Gif89a;
    prune(m.trailingComments);
    for (GifFrame& f : m.frames)
        prune(f.comments);
}

[[noreturn]] void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GifReadLimits limits;
    limits.maxFramePixels = 1u << 20;
    limits.maxTotalPixels = 1u << 22;
    limits.maxFrames = 4096;
    // Kept between runs: their tables are large.
    static GifReader reader(limits);
    static GifModelWriter modelWriter;
    static GifWriter w;
    GifReadResult r = reader.loadFromBuffer({data, size});

    uint64_t checksum = 0;
    GifCompositor compositor(r.model);
    while (compositor.renderNext()) {
        const RgbaImage& c = compositor.canvas();
        if (!c.pixels.empty())
            checksum += c.pixels[c.pixels.size() / 2];
    }

    std::vector<uint8_t> written;
    if (GifError e = modelWriter.write(r.model, written))
        fail("writing a parsed model failed", e.message);
    GifReadResult again = reader.loadFromBuffer(written);
    if (again.error)
        fail("reading a rewritten model failed", again.error.message);
    normalise(r.model);
    normalise(again.model);
    if (!(again.model == r.model))
        fail("rewritten model differs", "");

    // The editor's save path: pictures from the parsed frames, reduced and
    // written again. Kept to small inputs so the run stays fast.
    uint64_t pixels = 0;
    for (const GifFrame& f : r.model.frames)
        pixels += f.indices.size();
    if (!r.model.frames.empty() && pixels <= (1u << 16)) {
        w.loadFromModel(r.model);
        w.decodeAllFrames();
        if (w.frameCount() > 1)
            w.setGrayscale(1, true);
        if (w.frameCount() > 0)
            w.setTransparentColor(0, Rgb{1, 2, 3});
        if (GifError e = w.saveToBuffer(written))
            fail("saving loaded frames failed", e.message);
        if (GifError e = reader.loadFromBuffer(written).error)
            fail("reading saved frames failed", e.message);
    }
    return int(checksum & 0);
}
