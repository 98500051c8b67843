/*
 * Reads the fight tuning and checks that its parts agree. Numbers pass through ReadTuning, which
 * sets the lower bound, and ReadKind adds the limits between values. Read must fill the kinds
 * before the named characters, because KindFor looks their kinds up in that map.
 */
#include "scenes/FightContent.h"

#include <array>

#include "content/ContentEntry.h"

namespace brenko {

namespace {

// The named characters who fight, by their field on the play controller.
constexpr std::array<const char*, 2> kNamedFighters = {"Tormel", "EmenyMan"};

// A tuning number: finite, and above 0 (or at least 0 where 0 makes sense).
float ReadTuning(const ContentEntry& entry, const std::string& key, bool zeroAllowed = false) {
    double value = entry.Number(key);
    // Zero suits a value such as a cooldown, where it means no wait; health, ranges and speed must
    // be above it.
    if (zeroAllowed ? value < 0 : value <= 0)
        entry.Fail(key + (zeroAllowed ? ": must not be negative" : ": must be above 0"));
    return float(value);
}

FightContent::EnemyKind ReadKind(const ContentEntry& entry) {
    FightContent::EnemyKind kind;
    kind.health = ReadTuning(entry, "health");
    kind.sightRange = ReadTuning(entry, "sightRange");
    kind.attackRange = ReadTuning(entry, "attackRange");
    // Equal ranges pass: sight 10 with attack 10 is accepted, attack 12 is not.
    if (kind.attackRange > kind.sightRange) entry.Fail("attackRange: must be at most sightRange");
    kind.damage = ReadTuning(entry, "damage", true);
    kind.cooldown = ReadTuning(entry, "cooldown", true);
    kind.accuracy = ReadTuning(entry, "accuracy", true);
    if (kind.accuracy > 1) entry.Fail("accuracy: must be at most 1");
    kind.speed = ReadTuning(entry, "speed");
    return kind;
}

}  // namespace

// The reference points into this object's kinds, so it must not be used after the FightContent is
// gone.
const FightContent::EnemyKind& FightContent::KindFor(const ContentEntry& entry, const std::string& key) const {
    std::string name = entry.String(key);
    auto found = kinds.find(name);
    if (found == kinds.end()) entry.Fail(key + ": \"" + name + "\" is none of the fights' enemyKinds");
    return found->second;
}

FightContent FightContent::Read(const ContentEntry& play) {
    ContentEntry fights = play["fights"];
    FightContent content;
    ContentEntry brenko = fights["brenko"];
    content.brenkoHealth = ReadTuning(brenko, "health");
    ContentEntry weapon = brenko["weapon"];
    content.weapon = {ReadTuning(weapon, "damage"), ReadTuning(weapon, "range"), ReadTuning(weapon, "cooldown", true)};
    std::vector<ContentEntry> kinds = fights.List("enemyKinds");
    // Has to come before the map is filled: emplace keeps the first of two equal names and drops
    // the second without a word.
    ContentEntry::UniqueNames(kinds);
    for (const ContentEntry& entry : kinds) content.kinds.emplace(entry.String("name"), ReadKind(entry));
    ContentEntry named = fights["named"];
    for (const char* character : kNamedFighters) {
        // Called for its check alone: an unknown kind fails here, at load, and the name itself is
        // stored for a later lookup.
        content.KindFor(named, character);
        content.named[character] = named.String(character);
    }
    return content;
}

}  // namespace brenko
