#pragma once

namespace brenko {

class Engine;
class GameObject;
class Transform;

// How a player at the window steers for a goal with the arrow keys: what
// moves (the driven car, else the shown walker) and which keys to hold.
struct Steering {
    bool left = false, right = false, up = false, down = false;

    // The driven car, else Brenko on foot; none while neither is shown.
    static Transform* Mover(const Engine& engine);
    // Turns towards `goal` and, when `go`, moves on: a car at a cruising
    // speed, slow enough to turn into a 6 m trigger volume.
    static Steering For(const GameObject& goal, const Transform& mover, bool go = true);

    static constexpr float kCruiseKmh = 40;
};

}  // namespace brenko
