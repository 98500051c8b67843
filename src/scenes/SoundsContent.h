#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/Tune.h"

namespace brenko {

class Content;

// The game's sounds as the designer ships them (content/sounds.json): which
// sound each of the game's sources plays and how loud ("play"), and the
// sounds themselves ("sounds"): tunes for the synthesizer, or WAV files in
// the content folder.
struct SoundsContent {
    // The clip names the scenes give their sources: the keys of "play".
    static constexpr const char* kMenuMusic = "menuMusic";
    static constexpr const char* kPlayMusic = "playMusic";
    static constexpr const char* kClick = "click";
    static constexpr const char* kPurchase = "purchase";
    static constexpr const char* kCarCrash = "carCrash";
    static constexpr const char* kEngine = "engine";
    static constexpr const char* kShot = "shot";
    static constexpr const char* kHit = "hit";
    static constexpr const char* kVictory = "victory";
    static constexpr const char* kDefeat = "defeat";
    // The pedestrian hit sounds, "hitSounds[0]" and on.
    static std::string HitSound(size_t i);

    // A source's sound and its level (0 to 1), which the clip carries so
    // that the game's own volumes stay as the game sets them.
    struct Use {
        std::string sound;
        float level = 1;
    };
    // How the driven car's engine follows its speed: pitch and volume go
    // from idle at a standstill to top at the car's own top speed.
    struct EngineTone {
        float idlePitch = 1, topPitch = 2;
        float idleVolume = 0.5f, topVolume = 1;
    };

    std::map<std::string, Use> uses;  // by clip name
    size_t hitSounds = 0;
    EngineTone engine;
    std::map<std::string, Tune> tunes;       // by sound name
    std::map<std::string, AudioClip> files;  // by sound name, read at load

    // Throws ContentError naming the file and entry when the data is
    // unusable: a use naming no sound, a tune without notes, a sound file
    // that is missing, not a WAV or empty.
    static SoundsContent Load();
    // The same from a parsed data file; sound files are looked for in `directory`.
    static SoundsContent Read(const Content& file, const std::string& directory);
};

}  // namespace brenko
