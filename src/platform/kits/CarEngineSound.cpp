/*
 * Each frame this matches one audio source to the active player vehicle: it stops the source when
 * there is no running, shown car, and otherwise sets its pitch and volume from the reported speed.
 */
#include "platform/kits/CarEngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/CarController.h"

namespace brenko {

void CarEngineSound::Update() {
    AudioSource* sound = source.get();
    if (!sound) return;
    const CarController* car = CarController::activePlayerVehicle.get();
    if (!car || !car->engineRunning() || !car->gameObject()->activeInHierarchy()) {
        if (sound->isPlaying()) sound->Stop();
        return;
    }
    // At 60 km/h of 120 the share is 0.5, so the default pitch is 1.5 and volume 0.75; a top speed
    // of 0 or less avoids the division and counts as full speed.
    float share = topSpeedKmh > 0 ? std::clamp(std::fabs(car->speed) / topSpeedKmh, 0.0f, 1.0f) : 1.0f;
    sound->pitch = std::lerp(idlePitch, topPitch, share);
    sound->volume = std::lerp(idleVolume, topVolume, share);
    // Started only when silent, so a playing loop isn't restarted every frame.
    if (!sound->isPlaying()) sound->Play();
}

const TypeInfo& CarEngineSound::describe() {
    static const TypeInfo info = TypeBuilder<CarEngineSound>("CarEngineSound")
        .Field("source", &CarEngineSound::source)
        .Field("idlePitch", &CarEngineSound::idlePitch)
        .Field("topPitch", &CarEngineSound::topPitch)
        .Field("idleVolume", &CarEngineSound::idleVolume)
        .Field("topVolume", &CarEngineSound::topVolume)
        .Field("topSpeedKmh", &CarEngineSound::topSpeedKmh)
        .Build();
    return info;
}

}  // namespace brenko
