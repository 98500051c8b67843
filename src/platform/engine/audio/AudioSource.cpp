/*
 * Keeps the playback state of a sound: whether it is playing or paused, and its time. Play resumes
 * after Pause and otherwise starts from 0; Stop drops the pause and the position.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    ++timesPlayed_;
    playing_ = true;
    if (paused_) {
        paused_ = false;
        // Returning here keeps time_, so the sound goes on from its position instead of
        // restarting.
        return;
    }
    time_ = 0;
    heardGains_ = {-1, -1};
}

void AudioSource::Pause() {
    // Pausing a stopped source must not set paused_, or the next Play would be taken for a resume.
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

// Setting the playing property to true calls Play, so it restarts a sound that is already playing.
const TypeInfo& AudioSource::describe() {
    static const TypeInfo info = TypeBuilder<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("positioned", &AudioSource::positioned)
        .Property<bool>("playing", [](AudioSource& a) { return a.isPlaying(); },
                        [](AudioSource& a, bool on) { on ? a.Play() : a.Stop(); })
        .Computed("time", [](AudioSource& a) { return a.time(); })
        .Op("Play", &AudioSource::Play)
        .Op("Pause", &AudioSource::Pause)
        .Op("Stop", &AudioSource::Stop)
        .Build();
    return info;
}

}  // namespace brenko
