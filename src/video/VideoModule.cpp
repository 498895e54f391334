// Finds the video module beside the program (a build folder) or where the
// install puts it, relative to the program, and asks it for its table. The
// path never comes from the environment: only the module built with the
// program is loaded.
#include "video/VideoModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#ifndef TESSALY_VIDEO_MODULE_NAME
#define TESSALY_VIDEO_MODULE_NAME "tessaly-video.so"
#endif
#ifndef TESSALY_VIDEO_MODULE_RELDIR
#define TESSALY_VIDEO_MODULE_RELDIR "../lib/tessaly"
#endif

namespace tessaly::video {

namespace {

struct Loaded {
    const ModuleEntry* entry = nullptr;
    std::string error;
};

std::vector<std::filesystem::path> candidates()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path dir = program.parent_path();
    return {dir / TESSALY_VIDEO_MODULE_NAME, (dir / TESSALY_VIDEO_MODULE_RELDIR / TESSALY_VIDEO_MODULE_NAME).lexically_normal()};
}

Loaded load()
{
    Loaded result;
    std::string reasons;
    for (const std::filesystem::path& path : candidates()) {
        if (!std::filesystem::exists(path))
            continue;
        // RTLD_LOCAL: the module's symbols and those of the libraries under
        // it stay out of the program's lookup.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            reasons += std::string(why ? why : path.c_str()) + "; ";
            continue;
        }
        auto entryFunction = reinterpret_cast<ModuleEntryFunction>(dlsym(handle, kModuleEntry));
        const ModuleEntry* entry = entryFunction ? entryFunction() : nullptr;
        if (!entry || entry->version != kModuleVersion || !entry->makeDecoder || !entry->makeEncoder) {
            reasons += path.string() + " is not this program's video module; ";
            dlclose(handle);
            continue;
        }
        // Kept loaded for the rest of the process: backends made from it
        // may live until exit.
        result.entry = entry;
        return result;
    }
    if (reasons.empty())
        reasons = std::string(TESSALY_VIDEO_MODULE_NAME) + " was not found beside the program; ";
    reasons.resize(reasons.size() - 2);
    result.error = "Video support is not available (" + reasons + ").";
    return result;
}

// The module's table, or null with `error` set.
const ModuleEntry* moduleEntry(std::string& error)
{
    static const Loaded loaded = load();
    if (!loaded.entry)
        error = loaded.error;
    return loaded.entry;
}

} // namespace

std::unique_ptr<DecoderBackend> makeDecoderBackend(std::string& error)
{
    const ModuleEntry* entry = moduleEntry(error);
    return std::unique_ptr<DecoderBackend>(entry ? entry->makeDecoder() : nullptr);
}

std::unique_ptr<EncoderBackend> makeEncoderBackend(std::string& error)
{
    const ModuleEntry* entry = moduleEntry(error);
    return std::unique_ptr<EncoderBackend>(entry ? entry->makeEncoder() : nullptr);
}

} // namespace tessaly::video
