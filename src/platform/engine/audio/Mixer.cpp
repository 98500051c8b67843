#include "platform/engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/EngineCore.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/audio/ClipLibrary.h"

namespace brenko {

namespace {

// A level from 0 to 1; anything else (NaN included) is brought into range.
float Unit(float level) { return level >= 0 ? std::min(level, 1.0f) : 0; }

// How fast a source goes through its clip; a pitch that is no number stops it.
double PitchOf(const AudioSource& source) { return source.pitch >= 0 ? std::min(source.pitch, 8.0f) : 0; }

int16_t ToSample(float level) {
    return int16_t(std::lround(std::clamp(level, -1.0f, 1.0f) * 32767));
}

}  // namespace

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

void Mixer::SetLibrary(std::shared_ptr<ClipLibrary> library) {
    library_ = std::move(library);
    if (library_ && !outputs_.empty()) library_->Prepare();
}

void Mixer::AddOutput(AudioOutput& output) {
    if (std::find(outputs_.begin(), outputs_.end(), &output) == outputs_.end()) outputs_.push_back(&output);
    if (library_) library_->Prepare();
}

void Mixer::RemoveOutput(AudioOutput& output) { std::erase(outputs_, &output); }

// Whole sample frames: the frames of many frames add up to the real clock,
// so 1/fps s a frame holds at any rate.
size_t Mixer::FramesFor(double realSeconds) {
    clockSeconds_ += realSeconds;
    int64_t total = std::llround(clockSeconds_ * kSampleRate);
    size_t frames = size_t(std::max<int64_t>(total - framesMixed_, 0));
    framesMixed_ = std::max(total, framesMixed_);
    return frames;
}

void Mixer::Mix(const EngineCore& core, float masterVolume, double realSeconds) {
    size_t frames = FramesFor(realSeconds);
    if (outputs_.empty()) {
        double seconds = double(frames) / kSampleRate;
        core.ForEachLive<AudioSource>([seconds](AudioSource& source) {
            if (!source.playing_) return;
            source.time_ += seconds * PitchOf(source);
            source.heardGain_ = -1;
        });
        return;
    }
    mix_.assign(frames, 0.0f);
    float master = Unit(masterVolume);
    core.ForEachLive<AudioSource>([&](AudioSource& source) {
        if (source.playing_) Add(source, master, frames);
    });
    out_.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) out_[2 * i] = out_[2 * i + 1] = ToSample(mix_[i]);
    for (AudioOutput* output : outputs_) output->Write(out_);
}

// The source's part of the frame, read from its clip with linear
// interpolation at its pitch; its gain glides from the last frame's.
void Mixer::Add(AudioSource& source, float masterVolume, size_t frames) {
    double pitch = PitchOf(source);
    const AudioClip* clip = library_ ? library_->Find(source.clip) : nullptr;
    if (!clip || clip->size() == 0) {
        source.time_ += double(frames) / kSampleRate * pitch;
        return;
    }
    const std::vector<float>& samples = *clip->samples;
    const double length = double(samples.size());
    const double step = pitch * clip->rate / kSampleRate;
    double place = source.time_ * clip->rate;
    if (source.loop) place = std::fmod(place, length);
    float gain = Unit(source.volume) * masterVolume * clip->gain;
    float from = source.heardGain_ < 0 ? gain : source.heardGain_;
    source.heardGain_ = gain;
    for (size_t i = 0; i < frames; ++i, place += step) {
        if (source.loop && place >= length) place = std::fmod(place, length);
        if (place >= length) break;
        size_t at = size_t(place);
        float here = samples[at];
        float next = at + 1 < samples.size() ? samples[at + 1] : (source.loop ? samples[0] : 0.0f);
        float level = here + (next - here) * float(place - double(at));
        mix_[i] += level * (from + (gain - from) * float(i + 1) / float(frames));
    }
    double heard = source.time_ * clip->rate + double(frames) * step;
    if (source.loop) heard = std::fmod(heard, length);
    source.time_ = heard / clip->rate;
}

}  // namespace brenko
