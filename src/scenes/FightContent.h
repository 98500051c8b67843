#pragma once

#include <map>
#include <string>

namespace brenko {

class ContentEntry;

// The designer data of the fights (content/gameplay.json: "fights"): Brenko's
// health and weapon, and each kind of enemy's health and tuning. Missions'
// enemies and the named characters name their kind.
struct FightContent {
    struct WeaponTuning {
        float damage = 0;
        float range = 0;
        float cooldown = 0;
    };
    struct EnemyKind {
        float health = 0;
        float sightRange = 0;
        float attackRange = 0;
        float damage = 0;
        float cooldown = 0;
        float accuracy = 0;
        float speed = 0;
    };

    float brenkoHealth = 0;
    WeaponTuning weapon;
    std::map<std::string, EnemyKind> kinds;
    // The kinds of the named characters, by their field name ("Tormel").
    std::map<std::string, std::string> named;

    // The kind an entry names under `key`, or a content error naming it.
    const EnemyKind& KindFor(const ContentEntry& entry, const std::string& key) const;

    // Throws ContentError naming the entry when the data is unusable.
    static FightContent Read(const ContentEntry& play);
};

}  // namespace brenko
