#pragma once

namespace brenko {

class Collider;
class GameObject;

// Hears what changes the physics world's shapes: a collider switched on or
// off, an object moved by its transform's setters, an object given another
// parent. The physics world is the one listener; the objects below it know
// it by this alone.
class ShapeListener {
public:
    virtual void Enabled(Collider& collider) = 0;
    virtual void Disabled(Collider& collider) = 0;
    virtual void Moved(GameObject& object) = 0;
    // Called after `object` changed parent from `from`.
    virtual void Reparented(GameObject& object, GameObject* from) = 0;

protected:
    ~ShapeListener() = default;
};

}  // namespace brenko
