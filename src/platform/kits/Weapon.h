#pragma once

#include <limits>

#include "platform/engine/core/Described.h"

namespace brenko {

class AudioSource;
class EnemyAI;
class HitMarker;

// The character kit's hand weapon, on the walking character beside its
// Health and CharacterBrain. On the input key "fire", while its character
// is shown and alive, it attacks once: the character takes it in the right
// hand (item `item` of its brain), turns to the nearest living, shown enemy
// within `range` metres and hits it for `damage` of its Health, marking the
// hit on `hitMarker`; with none in range the attack misses. Each attack,
// hit or miss, plays `shotSound`, and each hit `hitSound` as well. An
// attack less than `cooldown` s of game time after the last one does
// nothing. Main thread, in its Update.
class Weapon : public Described<Weapon> {
public:
    float damage = 25;
    float range = 12;
    float cooldown = 0.4f;
    // The right-hand item that this weapon is to the character's brain.
    int item = 0;
    Ref<HitMarker> hitMarker;
    Ref<AudioSource> shotSound;
    Ref<AudioSource> hitSound;

    void Update() override;
    // One attack now, as the key does; the enemy hit, or none.
    EnemyAI* Fire();

    static const TypeInfo& describe();

private:
    EnemyAI* NearestInRange() const;

    double lastAttack_ = -std::numeric_limits<double>::infinity();
};

}  // namespace brenko
