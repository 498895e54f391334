// Document → GIF.
#include "output/DocumentGifExport.h"

#include "document/AnimationDocument.h"
#include "output/gif/AtomicFile.h"
#include "output/FrameEncoding.h"
#include "output/FramePixels.h"
#include "output/gif/BackgroundEntry.h"
#include "output/gif/GifModelWriter.h"
#include "output/gif/GifOptimizer.h"
#include "output/gif/GifReader.h"
#include "output/gif/GifWriter.h"
#include "platform/SystemReason.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace tessaly {

// Turns a document into GIF bytes or a GIF file. savePlainGif calls encodePlainSave, which fills a
// GifWriter through fillGifWriter, moves the writer's model into a GifOptimizer and serialises the
// result; the first step to report an error ends the chain. The two picture converters copy row by
// row because QImage pads its scan lines to four bytes while the engine's buffer is packed: a row
// 5 pixels wide is 15 bytes in a line of 16.
gif::RgbImage toRgbImage(const QImage& picture)
{
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                 : picture.convertToFormat(QImage::Format_RGB888);
    gif::RgbImage out(rgb.width(), rgb.height());
    const size_t row = 3 * size_t(rgb.width());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(&out.pixels[row * size_t(y)], rgb.constScanLine(y), row);
    return out;
}

QImage toQImage(const gif::RgbImage& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    const size_t row = 3 * size_t(picture.width);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), &picture.pixels[row * size_t(y)], row);
    return image;
}

// Forever wins over any stored count, and a zero or negative count turns looping off. The count is
// capped while still an int, since narrowing it first would wrap 70000 to 4464.
LoopSetting loopSettingOf(const AnimationDocument& document)
{
    const AnimationSettings& a = document.animation();
    if (a.repeatForever)
        return {true, 0};
    // A count of 1 is written too, so that a file's count survives a save;
    // 0 means no looping extension (the animation plays once).
    if (a.repeatCount >= 1)
        return {true, uint16_t(std::min(a.repeatCount, int(gif::GifWriter::kMaxRepeatCount)))};
    return {false, 0};
}

namespace {

std::vector<std::string> eightBitLines(const QStringList& lines)
{
    std::vector<std::string> out;
    for (const QString& line : lines) {
        const QByteArray bytes = line.toUtf8();
        out.emplace_back(bytes.constData(), size_t(bytes.size()));
    }
    return out;
}

gif::Rgb toRgb(RgbTriple c) { return gif::Rgb{c.red, c.green, c.blue}; }

// A comment block of `lines`, as the writer makes one: only when some line
// has text.
void addComment(std::vector<gif::GifComment>& comments, const QStringList& lines)
{
    std::vector<std::string> bytes = eightBitLines(lines);
    if (std::any_of(bytes.begin(), bytes.end(), [](const std::string& l) { return !l.empty(); }))
        comments.push_back(gif::GifComment{std::move(bytes)});
}

} // namespace

bool fillGifWriter(const AnimationDocument& document, gif::GifWriter& writer, const std::function<bool()>& afterFrame)
{
    return fillGifWriter(document, writer, defaultEncodeThreads(), afterFrame);
}

bool fillGifWriter(const AnimationDocument& document, gif::GifWriter& writer, int threads,
                   const std::function<bool()>& afterFrame)
{
    writer.clear();
    // Frames arrive encoded (the writer then holds indexes, not a second
    // 24-bit copy of every picture), in order, whatever thread encoded them.
    const bool complete = forEachEncodedFrame(document, threads, [&](int i, EncodedFrame& frame) {
        const FrameParams& p = document.params(i);
        if (frame.error || writer.addEncodedFrame(std::move(frame.encoded), frame.transparentColour))
            writer.addFrame(std::move(frame.rejected)); // encoding reports what is wrong with it
        const size_t f = writer.frameCount() - 1;
        writer.setOrigin(f, frame.left, frame.top);
        writer.setAnimateInterval(f, uint16_t(std::clamp(p.GIF_DelayTime * 10, 0, 65535)));
        writer.setDisposal(f, p.GIF_Action <= 3 ? p.GIF_Action : 0);
        writer.setTransparentColor(f, frame.transparentColour);
        writer.setComment(f, eightBitLines(p.GIF_Comments));
        writer.setInterlaced(f, p.GIF_Interlaced);
        return !afterFrame || afterFrame();
    }, writer.fullColourMethod());
    if (!complete)
        return false;
    if (!document.isEmpty()) {
        writer.setBackgroundColor(toRgb(document.params(0).GIF_Background));
        // The canvas, also where frames were encoded as smaller boxes.
        writer.setScreenSize(uint16_t(document.pictureSize(0).width()), uint16_t(document.pictureSize(0).height()));
    }
    writer.setComment(eightBitLines(document.animation().comment));
    const LoopSetting loop = loopSettingOf(document);
    writer.setLooping(loop.looping);
    writer.setRepeatCount(loop.repeatCount);
    return true;
}

gif::GifError encodePlainSave(const AnimationDocument& document, std::vector<uint8_t>& out, int threads)
{
    PlainSaveChoices choices;
    choices.threads = threads;
    return encodePlainSave(document, out, choices);
}

gif::GifError encodePlainSave(const AnimationDocument& document, std::vector<uint8_t>& out,
                              const PlainSaveChoices& choices)
{
    std::vector<bool> interlaced;
    for (int i = 0; i < document.frameCount(); ++i)
        interlaced.push_back(document.params(i).GIF_Interlaced);
    // The model is made from the document, so the redraw may free its
    // frames as it goes; when it then fails (frames of many colours), the
    // model is made again and kept whole. Small models are kept whole at
    // once: that costs little memory and never the second encode.
    for (bool release : {true, false}) {
        gif::GifWriter writer;
        writer.setFullColourMethod(choices.fullColour);
        fillGifWriter(document, writer, choices.threads > 0 ? choices.threads : defaultEncodeThreads());
        // The writer's model goes to the optimizer as it is: reading its
        // stream back would give the same model.
        gif::GifModel model;
        if (gif::GifError error = writer.takeModel(model))
            return error;
        size_t modelBytes = 0;
        for (const gif::GifFrame& frame : model.frames)
            modelBytes += frame.indices.size();
        release = release && modelBytes > choices.freeModelAbove;
        bool lost = false;
        const gif::GifError error =
            encodePlainSaveOfModel(std::move(model), interlaced, choices.globalMap, out, release ? &lost : nullptr);
        if (lost)
            continue;
        if (error)
            return error;
        break;
    }
    // An unedited file whose own encoding was smaller keeps it.
    const ReadFrameSource* first = document.isEmpty() ? nullptr : document.readSource(0).get();
    if (!choices.globalMap && first && first->file && out.size() > first->file->fileBytes) {
        std::vector<uint8_t> asRead;
        if (writeFramesAsRead(document, asRead) && asRead.size() < out.size())
            out.swap(asRead);
    }
    return {};
}

gif::GifError encodePlainSaveOfModel(gif::GifModel model, const std::vector<bool>& interlaced, bool globalMap,
                                     std::vector<uint8_t>& out, bool* framesLost)
{
    // Packing the maps cuts an entry that only the background names; the
    // writer put the chosen colour there, so it goes back in afterwards.
    const std::optional<gif::Rgb> background = gif::backgroundColourOf(model);
    gif::GifOptimizer optimizer;
    optimizer.set_model(std::move(model));
    const size_t frames = std::min(optimizer.model().frames.size(), interlaced.size());
    for (size_t i = 0; i < frames; ++i)
        optimizer.set_interlaced(i, interlaced[i]);
    optimizer.set_release_frames_while_redrawing(framesLost != nullptr);
    const gif::GifError optimized = optimizer.optimize_for_plain_save();
    if (framesLost)
        *framesLost = optimizer.redraw_lost_frames();
    if (gif::GifError error = optimized)
        return error;
    if (globalMap && frames > 1)
        if (gif::GifError error = optimizer.optimize_global_color_map())
            return error;
    if (background)
        gif::placeBackgroundColour(optimizer.model(), *background);
    return optimizer.save_to_buffer(out);
}

bool writeFramesAsRead(const AnimationDocument& document, std::vector<uint8_t>& out)
{
    const int n = document.frameCount();
    const ReadFrameSource* first = n > 0 ? document.readSource(0).get() : nullptr;
    if (!first || !first->file)
        return false;
    const ReadFileRecord& file = *first->file;
    if (file.frameCount != n || !(document.params(0).GIF_Background == file.background))
        return false;
    gif::GifModel model = file.header;
    model.frames.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const ReadFrameSource* source = document.readSource(i).get();
        const FrameParams& p = document.params(i);
        const StoredPicture& picture = document.storedPicture(i);
        // A frame without a graphic control would need one for its delay.
        if (!source || source->file != first->file || source->frameNumber != i || source->disposal != p.GIF_Action
            || !stillAsRead(picture, p, *source) || !source->frame->control
            || picture.width() != file.header.screenWidth || picture.height() != file.header.screenHeight)
            return false;
        gif::GifFrame frame = *source->frame;
        if (frame.indices.empty() && !gif::decodeDataAsRead(frame, frame.indices))
            return false;
        frame.control->delay = uint16_t(std::clamp(p.GIF_DelayTime, 0, 65535));
        if (frame.interlaced != p.GIF_Interlaced)
            frame.dataAsRead.reset(); // its rows are stored in the other order
        frame.interlaced = p.GIF_Interlaced;
        frame.alternates.clear();
        frame.comments.clear();
        addComment(frame.comments, p.GIF_Comments);
        model.frames.push_back(std::move(frame));
    }
    const LoopSetting loop = loopSettingOf(document);
    if (loop.looping && n > 1)
        model.loop = gif::GifLoop{std::min(loop.repeatCount, gif::GifWriter::kMaxRepeatCount), std::nullopt};
    addComment(model.trailingComments, document.animation().comment);
    model.version = gif::modelNeeds89a(model) ? gif::GifVersion::Gif89a : gif::GifVersion::Gif87a;
    std::vector<uint8_t> bytes;
    gif::GifModelWriter writer;
    writer.setWriteDataAsRead(true);
    if (writer.write(model, bytes))
        return false;
    out.swap(bytes);
    return true;
}

QString savePlainGif(const AnimationDocument& document, const QString& path, gif::FullColourMethod fullColour)
{
    std::vector<uint8_t> bytes;
    PlainSaveChoices choices;
    choices.fullColour = fullColour;
    if (gif::GifError error = encodePlainSave(document, bytes, choices))
        return QString::fromStdString(error.message);
    const FileWriteResult written = writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    return SystemReason::ofWrite(written, path);
}

} // namespace tessaly
