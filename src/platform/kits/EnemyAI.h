#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class AudioSource;
class BoxCollider;
class Collider;
class GameObject;
class Health;
class Rigidbody;

// The character kit's enemy on foot, beside its Health. While it is shown
// and alive it watches `target` (the player's character): when the target
// is shown and alive within `sightRange` metres it comes towards it, and
// within `attackRange` it attacks once every `cooldown` s of game time,
// hitting with chance `accuracy` (drawn from the engine's seeded random
// generator) for `damage` of the target's Health, playing `hitSound`.
// Otherwise it stands. While `fightHeld` says so (the game is paused, or
// something covers the fight) it stands where it is, turns to nothing and
// attacks no more, and fights on from there once it is let go.
//
// It moves only by setting its Rigidbody's velocity, so the physics step
// keeps it out of solid colliders; on the way it steers round the
// buildings (solid boxes tagged "Building") ahead of it. Dead, it stands
// still, its collider stops nothing and it attacks no more. Main thread,
// in its Update.
class EnemyAI : public Described<EnemyAI> {
public:
    enum class State { Idle, Chase, Attack, Dead };

    float sightRange = 14;
    float attackRange = 7;
    float damage = 40;
    float cooldown = 1.2f;
    float accuracy = 0.6f;
    // Its walking speed, metres per second.
    float speed = 2.5f;
    Ref<GameObject> target;
    Ref<AudioSource> hitSound;
    // Heard at each shot, louder the nearer it stands to its target; its
    // object is put where the enemy stands, for a positioned source to be
    // heard from there.
    Ref<AudioSource> shotSound;

    // Its last shot: when (game time), from where, at where its target
    // stood, and whether it hurt; so that a view can show who shoots.
    struct Shot {
        double at = -1e9;  // long before the game began: none yet
        Vec3 from, to;
        bool hit = false;
    };
    const Shot& lastShot() const { return lastShot_; }
    // Full volume within this many metres, fading to a tenth at 4 times it.
    static constexpr float kShotHeardMetres = 10;
    std::function<bool()> fightHeld;

    // A copy made from a template finds its own parts, not the original's.
    void Awake() override;
    void Update() override;
    State state() const;
    bool alive() const;
    static const char* NameOf(State state);

    static const TypeInfo& describe();

private:
    struct Parts {
        Ref<Health> health;
        Ref<Rigidbody> body;
        Ref<Collider> collider;
    };
    void FindParts();
    Health* VictimHealth();
    void Halt();
    void Stand();
    void LieDown();
    void Chase(const Pose& pose, Vec3 heading);
    void Attack(const Pose& pose, Vec3 way, Health& victim);
    void Face(const Pose& pose, Vec3 way);
    Vec3 SteerRound(Vec3 at, Vec3 heading);
    bool Blocked(Vec3 from, Vec3 heading) const;
    void FindWallsNearby(Vec3 at);

    // Its own components, found on its first update after it woke.
    std::optional<Parts> parts_;
    Handles::Id victimId_{};
    Ref<Health> victimHealth_;
    State state_ = State::Idle;
    Shot lastShot_;
    bool laidDown_ = false;
    double lastAttack_ = -std::numeric_limits<double>::infinity();
    // The buildings near where they were last looked for, and the side it
    // last turned to round one (+1 left, -1 right), kept while it still has
    // to.
    std::vector<Ref<BoxCollider>> walls_;
    Vec3 wallsAround_;
    bool wallsFound_ = false;
    float turnSide_ = 1;
};

}  // namespace brenko
