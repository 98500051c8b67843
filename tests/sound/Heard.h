#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/audio/WavReader.h"

namespace brenko {

// What a listener heard, as levels from -1 to 1 (both ears together, or
// one of them), and the measures the sound tests take of it.
struct Heard {
    int rate = 0;
    std::vector<float> samples;

    // A WAV file that `listen` (or a WavWriter) wrote, its channels mixed
    // down to one; empty when unreadable.
    static Heard FromFile(const std::string& path, WavReader::Format* format = nullptr) {
        std::string why;
        AudioClip clip = WavReader::Decode(Bytes(path), why, format);
        Heard heard{clip.rate, {}};
        if (clip.samples) heard.samples = *clip.samples;
        return heard;
    }

    enum class Ear { Left, Right };
    // One ear of what `listen` wrote: its files are 16-bit stereo after a
    // 44-byte header. Empty when the file is not that.
    static Heard OneEar(const std::string& path, Ear ear) {
        WavReader::Format format;
        Heard heard = FromFile(path, &format);
        if (format.channels != 2 || format.bitsPerSample != 16) return {};
        std::string bytes = Bytes(path);
        heard.samples.clear();
        for (size_t at = 44 + (ear == Ear::Right ? 2 : 0); at + 1 < bytes.size(); at += 4) {
            auto sample = int16_t(uint16_t(uint8_t(bytes[at])) | uint16_t(uint8_t(bytes[at + 1]) << 8));
            heard.samples.push_back(float(sample) / 32767);
        }
        return heard;
    }

    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    double seconds() const { return rate ? double(samples.size()) / rate : 0; }

    // From `from` to `to` seconds.
    std::span<const float> Between(double from, double to) const {
        size_t first = std::min(samples.size(), size_t(from * rate));
        size_t last = std::min(samples.size(), size_t(to * rate));
        return std::span<const float>(samples).subspan(first, last - first);
    }

    static double Rms(std::span<const float> part) {
        double sum = 0;
        for (float s : part) sum += double(s) * s;
        return part.empty() ? 0 : std::sqrt(sum / double(part.size()));
    }

    static float Peak(std::span<const float> part) {
        float most = 0;
        for (float s : part) most = std::max(most, std::fabs(s));
        return most;
    }

    // Sign changes a second: how high a steady tone is.
    double CrossingsPerSecond(std::span<const float> part) const {
        size_t crossings = 0;
        for (size_t i = 1; i < part.size(); ++i) crossings += (part[i - 1] < 0) != (part[i] < 0);
        return part.empty() ? 0 : double(crossings) * rate / double(part.size());
    }
};

}  // namespace brenko
