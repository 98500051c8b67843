#pragma once

#include <array>
#include <string>

#include "platform/engine/core/Described.h"

namespace brenko {

// A sound on an object: the clip named `clip`, heard at `volume` (0 to 1)
// times the engine's master volume, `pitch` times as fast and as high (1
// as made), from its start or on from where a pause left it; with `loop`
// set it goes round until stopped. `playing` stays true until the source
// is stopped or paused, after a clip without loop has played out too (it
// is then silent). Its place moves on with the real clock, whether or not
// anything hears the mix (Mixer). With `playOnAwake` it plays from its
// start each time it is enabled on a shown object. A `positioned` source
// is heard from where its object stands (an enemy's shot): more in the ear
// on its side of the listener; any other (music, a click, the player's own
// car) is heard alike in both ears.
class AudioSource : public Described<AudioSource> {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool positioned = false;

    void OnEnable() override;
    // From the clip's start, or on from its place after Pause.
    void Play();
    // Silent until the next Play, which goes on from here.
    void Pause();
    // Silent and back at the start.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip, as heard (a faster pitch goes further).
    double time() const { return time_; }
    // How many times Play() was called.
    int timesPlayed() const { return timesPlayed_; }

    static const TypeInfo& describe();

private:
    friend class Mixer;

    bool playing_ = false;
    bool paused_ = false;
    int timesPlayed_ = 0;
    double time_ = 0;
    // The gains of the last frame mixed, left and right, so that a change
    // of volume or of side glides over one frame instead of clicking;
    // negative: none yet.
    std::array<float, 2> heardGains_{-1, -1};
};

}  // namespace brenko
