#pragma once

#include <string>

#include "platform/engine/Described.h"

namespace brenko {

// A sound on an object: a clip that plays from its start at `volume`
// (0 to 1, under the engine's master volume) and, when `loop` is set, goes
// on until stopped. What the player hears is not simulated, only whether it
// plays and how loud.
class AudioSource : public Described<AudioSource> {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // How many times Play() was called; each call restarts the clip.
    int timesPlayed() const { return timesPlayed_; }

    static const TypeInfo& describe();

private:
    bool playing_ = false;
    int timesPlayed_ = 0;
};

}  // namespace brenko
