#pragma once

namespace brenko {

class GameObject;
class Rigidbody;

// Puts a rigid body at a mission pose through the physics engine.
class MoveRbObjects {
public:
    MoveRbObjects() = delete;

    // Moves `body` to the world position and rotation of `pose` at the next
    // physics step; with either missing, nothing happens.
    static void MovePosAndRot(Rigidbody* body, const GameObject* pose);
};

}  // namespace brenko
