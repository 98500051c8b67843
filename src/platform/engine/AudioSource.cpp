/*
 * Tracks whether a sound plays as a flag and a call count, which waking and the type description
 * change only through Play and Stop.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/Describe.h"

namespace brenko {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    ++timesPlayed_;
}

void AudioSource::Stop() { playing_ = false; }

const TypeInfo& AudioSource::describe() {
    // Writing true to playing calls Play, so timesPlayed rises even if it was already on.
    static const TypeInfo info = TypeBuilder<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Property<bool>("playing", [](AudioSource& a) { return a.isPlaying(); },
                        [](AudioSource& a, bool on) { on ? a.Play() : a.Stop(); })
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Build();
    return info;
}

}  // namespace brenko
