// The values the video layer takes and gives: what a clip says about
// itself, one decoded picture, and how a clip is to be written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::video {

struct ClipInfo {
    std::string formatName;              // the container, e.g. "avi", "image2"
    std::optional<int64_t> durationUs;   // of the file, when it says
    int width = 0;                       // of the first video stream
    int height = 0;
    int rateNum = 0;                     // its frame rate as a fraction
    int rateDen = 0;
    int64_t streamDurationUs = 0;        // 0 when the stream does not say
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;            // rows of width x 3 bytes, top first
    std::optional<int64_t> ptsUs;        // from the stream's start
};

struct EncoderSettings {
    std::string container;  // muxer name: "avi", "swf", "mp4", ...
    std::string videoCodec; // encoder name: "libx264", "flv", "mpeg4", ...
    int width = 0;          // encoded size; 4:2:0 codecs need even sides
    int height = 0;
    // A picture's time stamp counts units of timeBaseNum / timeBaseDen seconds.
    int timeBaseNum = 1;
    int timeBaseDen = 25;
    std::string audioPath;   // an audio file to add as a second stream
    std::string audioCodec = "mp2";
    // Sample rates the container takes; the file's own rate when listed,
    // else the first.
    std::vector<int> audioRates = {44100, 48000, 32000, 22050, 24000, 16000};
};

} // namespace tessaly::video
