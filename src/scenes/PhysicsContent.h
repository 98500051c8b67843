#pragma once

namespace brenko {

class ContentEntry;

// The designer data of the physics (content/gameplay.json: "physics"): the
// longest step, the ground's surface and the park's balls. The ranges are
// the engine's own: a step from 1/1000 to 1/30 s, friction from 0 to 10,
// bounciness and rolling friction from 0 to 1.
struct PhysicsContent {
    struct Surface {
        float friction = 0;
        float bounciness = 0;
        float rollingFriction = 0;
    };
    struct Ball {
        float radius = 0;
        float mass = 0;
        Surface surface;
    };

    double substep = 0;
    Surface ground;
    Ball ball;

    // Throws ContentError naming the entry when the data is unusable.
    static PhysicsContent Read(const ContentEntry& play);
};

}  // namespace brenko
