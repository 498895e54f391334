// The module's one exported symbol: the table the program loads it for.
#include "video/ffmpeg/FfmpegDecoder.h"
#include "video/ffmpeg/FfmpegEncoder.h"

namespace {

tessaly::video::DecoderBackend* makeDecoder() { return new tessaly::video::FfmpegDecoder; }
tessaly::video::EncoderBackend* makeEncoder() { return new tessaly::video::FfmpegEncoder; }

const tessaly::video::ModuleEntry kEntry{tessaly::video::kModuleVersion, &makeDecoder, &makeEncoder};

} // namespace

extern "C" __attribute__((visibility("default"))) const tessaly::video::ModuleEntry* tessaly_video_module()
{
    return &kEntry;
}
