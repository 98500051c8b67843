#pragma once

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

// The character kit's walking: while its object is shown and its `Health`
// (if any) is not dead, "Vertical" walks the character forwards (1) or
// backwards (-1) the way it faces, from `slowestSpeed` at the lightest
// push to `fastestSpeed` at full stick, and "Horizontal" turns it
// (positive: to its right), `turnDegrees` a second at full stick. It moves
// its rigid body (on its own object, not kinematic) by the body's velocity,
// so the physics step carries it and stops it at what it walks into; it
// turns it through its transform. The rig it stands in moves with it as
// one: whatever moved the character (the step, the game placing it), the
// rig's root follows, so that the character keeps its place in the rig.
// Game time; main thread only.
class CharacterWalker : public Described<CharacterWalker> {
public:
    float slowestSpeed = 2;  // m/s
    float fastestSpeed = 5;  // m/s
    float turnDegrees = 140; // per second

    // The walking speed for a stick value (m/s; negative backwards).
    float SpeedFor(float stick) const;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    static const TypeInfo& describe();

private:
    void Turn(float stick, float seconds);
    void Walk(float metresPerSecond);
    void CarryRig();

    // The character's place in its parent, as the rig was built.
    Pose place_;
};

}  // namespace brenko
