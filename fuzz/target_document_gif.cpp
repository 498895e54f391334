// Fuzz target: a GIF from outside through the reader, into the document
// (AppendGifAsFrames with its rendering check) and out through the plain-save
// pipeline.
#include "document/AnimationDocument.h"
#include "output/AppendGifAsFrames.h"
#include "output/DocumentGifExport.h"
#include "output/gif/GifReader.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_document_gif";
    static char* argv[] = {name, nullptr};
    static auto app = std::make_unique<QCoreApplication>(argc, argv);

    // Small budgets keep each run fast; the limits themselves are under test.
    tessaly::gif::GifReadLimits limits;
    limits.maxFramePixels = 1 << 16;
    limits.maxTotalPixels = 1 << 20;
    limits.maxFrames = 64;
    tessaly::gif::GifReader reader(limits);
    const tessaly::gif::GifReadResult read = reader.loadFromBuffer({data, size});
    if (read.model.frames.empty())
        return 0;

    tessaly::AnimationDocument document;
    tessaly::AppendGifAsFrames(document, read.model, {});
    if (document.isEmpty())
        return 0;
    std::vector<uint8_t> saved;
    tessaly::encodePlainSave(document, saved);
    return 0;
}
