#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

class Collider;
class MissionController;

// The walking character's mission triggers: gates open as Brenko walks into
// them and close behind him, the car's enter point offers the get-in button,
// and the mission's middle point on foot starts the middle cut-scene; the
// buttons and the scene are the controller's (`Gm`).
class TpsPlayer : public Described<TpsPlayer> {
public:
    // Set by the scene.
    Ref<MissionController> Gm;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static const TypeInfo& describe();
};

}  // namespace brenko
