/*
 * Carries out an attack as a chain of early exits. Update passes the key press to Fire, which
 * checks the character and the cooldown, commits the attack, then asks NearestInRange for a
 * target. Turning, damage, marker and hit sound follow only when there is one.
 */
#include "platform/kits/Weapon.h"

#include <cmath>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "platform/kits/HitMarker.h"

namespace brenko {

namespace {
// The float 0.4f widens to slightly more than 0.4, so without this slack an attack exactly 0.4 s
// after the last would be refused.
constexpr double kClockSlack = 1e-6;
const std::string kFireKey = "fire";
}  // namespace

void Weapon::Update() {
    if (engine().input.GetKeyDown(kFireKey)) Fire();
}

EnemyAI* Weapon::Fire() {
    if (!gameObject()->activeInHierarchy()) return nullptr;
    if (const Health* own = GetComponent<Health>(); own && own->dead()) return nullptr;
    double now = engine().time.time;
    if (now - lastAttack_ < cooldown - kClockSlack) return nullptr;
    // Set before the search for a target, so a miss uses up the cooldown too.
    lastAttack_ = now;
    if (AudioSource* shot = shotSound) shot->Play();
    if (auto* brain = GetComponent<CharacterBrain>()) brain->SwitchRightHandItem(item);
    EnemyAI* enemy = NearestInRange();
    if (!enemy) return nullptr;
    Vec3 way = enemy->transform().position() - transform().position();
    transform().SetRotation(Quat::Euler({0, YawDegrees(way), 0}));
    // Needs no null check, because NearestInRange passes over enemies without a Health.
    enemy->GetComponent<Health>()->TakeDamage(damage);
    if (HitMarker* marker = hitMarker) marker->Show(enemy->gameObject());
    if (AudioSource* hit = hitSound) hit->Play();
    return enemy;
}

EnemyAI* Weapon::NearestInRange() const {
    Vec3 at = transform().position();
    EnemyAI* nearest = nullptr;
    // Serves as both the range limit and the best distance so far. An enemy exactly at range still
    // counts, and of two equally near the later one visited wins.
    float best = range;
    engine().ForEachLive<EnemyAI>([&](EnemyAI& enemy) {
        if (!enemy.gameObject()->activeInHierarchy() || !enemy.alive() || !enemy.GetComponent<Health>()) return;
        float distance = GroundDistance(enemy.transform().position(), at);
        if (distance > best) return;
        best = distance;
        nearest = &enemy;
    });
    return nearest;
}

const TypeInfo& Weapon::describe() {
    static const TypeInfo info = TypeBuilder<Weapon>("Weapon")
        .Field("damage", &Weapon::damage)
        .Field("range", &Weapon::range)
        .Field("cooldown", &Weapon::cooldown)
        .Field("item", &Weapon::item)
        .Field("hitMarker", &Weapon::hitMarker)
        .Field("shotSound", &Weapon::shotSound)
        .Field("hitSound", &Weapon::hitSound)
        .Build();
    return info;
}

}  // namespace brenko
