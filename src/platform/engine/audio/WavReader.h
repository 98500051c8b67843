#pragma once

#include <string>
#include <string_view>

#include "platform/engine/audio/AudioClip.h"

namespace brenko {

// Reads a WAV file's sound: PCM of 8, 16, 24 or 32 bits or 32-bit float,
// any number of channels (mixed down to one), any rate.
class WavReader {
public:
    struct Format {
        int channels = 0;
        int bitsPerSample = 0;
        int rate = 0;
        bool isFloat = false;
    };

    // The clip, or an empty one with `why` set: not a WAV file, a format it
    // cannot read, or no sound in it. `format`, when given, gets the file's.
    static AudioClip Decode(std::string_view bytes, std::string& why, Format* format = nullptr);
};

}  // namespace brenko
