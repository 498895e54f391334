// The decoder and encoder that the video module implements over the video
// libraries. The module is a shared object of its own, loaded the first
// time a clip is read or written (VideoModule.cpp): the video libraries pull
// in over a hundred more, and a program that never touches a clip should
// not spend its start-up loading them.
#pragma once

#include "video/VideoTypes.h"

namespace tessaly::video {

class DecoderBackend {
public:
    virtual ~DecoderBackend() = default;
    virtual bool open(const std::string& path) = 0;
    virtual const std::string& error() const = 0;
    virtual bool missingVideo() const = 0;
    virtual const ClipInfo& info() const = 0;
    virtual void setOutputSize(int width, int height) = 0;
    virtual bool next(Picture& out) = 0;
    virtual bool skip(std::optional<int64_t>& ptsUs) = 0;
    virtual bool seekTo(int64_t timeUs, Picture& out) = 0;
};

class EncoderBackend {
public:
    virtual ~EncoderBackend() = default;
    virtual bool open(const EncoderSettings& settings) = 0;
    virtual bool writeFrame(const uint8_t* rgb, int width, int height, int stride, int64_t pts) = 0;
    virtual bool finish() = 0;
    virtual const std::vector<uint8_t>& bytes() const = 0;
    virtual const std::string& error() const = 0;
    virtual bool audioInputFailed() const = 0;
};

// What the module's one exported function, kModuleEntry, returns. The
// version changes whenever these interfaces do, so a stale module is
// refused rather than called through the wrong table.
struct ModuleEntry {
    int version;
    DecoderBackend* (*makeDecoder)();
    EncoderBackend* (*makeEncoder)();
};
inline constexpr int kModuleVersion = 1;
inline constexpr const char* kModuleEntry = "tessaly_video_module";
using ModuleEntryFunction = const ModuleEntry* (*)();

} // namespace tessaly::video
