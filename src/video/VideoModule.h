// Loading the video module: once per process, on first use. A module that
// is missing or of another version gives no backend and a reason.
#pragma once

#include "video/VideoBackend.h"

#include <memory>
#include <string>

namespace tessaly::video {

// Null with `error` set when the module cannot be loaded.
std::unique_ptr<DecoderBackend> makeDecoderBackend(std::string& error);
std::unique_ptr<EncoderBackend> makeEncoderBackend(std::string& error);

} // namespace tessaly::video
