#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

class AudioSource;

// The vehicle kit's engine sound for the driven car: while the active
// player vehicle is shown and its engine runs, `source` plays (looping),
// its pitch and volume going from idle at a standstill up to top at
// `topSpeedKmh` of reported speed and beyond; otherwise it is stopped.
class CarEngineSound : public Described<CarEngineSound> {
public:
    Ref<AudioSource> source;
    float idlePitch = 1, topPitch = 2;
    float idleVolume = 0.5f, topVolume = 1;
    float topSpeedKmh = 120;

    void Update() override;

    static const TypeInfo& describe();
};

}  // namespace brenko
