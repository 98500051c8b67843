#include "platform/engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/EngineCore.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

namespace {

// A level from 0 to 1; anything else (NaN included) is brought into range.
float Unit(float level) { return level >= 0 ? std::min(level, 1.0f) : 0; }

// How fast a source goes through its clip; a pitch that is no number stops it.
double PitchOf(const AudioSource& source) { return source.pitch >= 0 ? std::min(source.pitch, 8.0f) : 0; }

int16_t ToSample(float level) {
    return int16_t(std::lround(std::clamp(level, -1.0f, 1.0f) * 32767));
}

using Gains = std::array<float, 2>;  // left, right

// Where the active listener hears from, if there is one.
std::optional<Pose> ListenerPose(const EngineCore& core) {
    std::optional<Pose> pose;
    core.ForEachLive<AudioListener>([&pose](AudioListener& listener) {
        if (!pose && listener.isActiveAndEnabled()) pose = listener.transform().WorldPose();
    });
    return pose;
}

// How much of the source each ear hears, 1 for the whole of it.
Gains Ears(const AudioSource& source, const std::optional<Pose>& listener) {
    if (!source.positioned || !listener) return {1, 1};
    std::optional<Vec3> way = GroundDirection(source.transform().position() - listener->position);
    std::optional<Vec3> right = GroundDirection(listener->rotation.Rotate({1, 0, 0}));
    if (!way || !right) return {1, 1};
    // The sine of the angle round from straight ahead: 1 at the right hand, -1 at the left.
    float side = std::clamp(Dot(*way, *right), -1.0f, 1.0f);
    float far = 1 - (1 - Mixer::kFarEarAtTheSide) * std::fabs(side);
    return side > 0 ? Gains{far, 1} : Gains{1, far};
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
            source.heardGains_ = {-1, -1};
        });
        return;
    }
    mix_.assign(frames * 2, 0.0f);
    float master = Unit(masterVolume);
    std::optional<Pose> listener = ListenerPose(core);
    core.ForEachLive<AudioSource>([&](AudioSource& source) {
        if (!source.playing_) return;
        float level = Unit(source.volume) * master;
        Gains ears = Ears(source, listener);
        Add(source, {level * ears[0], level * ears[1]}, frames);
    });
    out_.resize(mix_.size());
    std::transform(mix_.begin(), mix_.end(), out_.begin(), ToSample);
    for (AudioOutput* output : outputs_) output->Write(out_);
}

// The source's part of the frame, read from its clip with linear
// interpolation at its pitch, at `levels` in the left and right ears; its
// gains glide from the last frame's.
void Mixer::Add(AudioSource& source, std::array<float, 2> levels, size_t frames) {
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
    Gains gains{levels[0] * clip->gain, levels[1] * clip->gain};
    Gains from = source.heardGains_[0] < 0 ? gains : source.heardGains_;
    source.heardGains_ = gains;
    for (size_t i = 0; i < frames; ++i, place += step) {
        if (source.loop && place >= length) place = std::fmod(place, length);
        if (place >= length) break;
        size_t at = size_t(place);
        float here = samples[at];
        float next = at + 1 < samples.size() ? samples[at + 1] : (source.loop ? samples[0] : 0.0f);
        float level = here + (next - here) * float(place - double(at));
        for (size_t ear = 0; ear < 2; ++ear)
            mix_[2 * i + ear] += level * (from[ear] + (gains[ear] - from[ear]) * float(i + 1) / float(frames));
    }
    double heard = source.time_ * clip->rate + double(frames) * step;
    if (source.loop) heard = std::fmod(heard, length);
    source.time_ = heard / clip->rate;
}

}  // namespace brenko
