#pragma once

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/Tune.h"

namespace brenko {

// Renders a tune into a clip: the same tune gives the same samples. A tune
// that loops is as long as its notes; one that does not rings on for its
// longest release.
class Synthesizer {
public:
    static AudioClip Render(const Tune& tune, int sampleRate);

private:
    static void AddVoice(const Tune& tune, const Tune::Voice& voice, unsigned seed, int sampleRate,
                         std::vector<float>& out);
};

}  // namespace brenko
