#include "scenes/FightContent.h"

#include <array>
#include <cstdio>
#include <map>

#include "content/ContentEntry.h"

namespace brenko {

namespace {

// The named characters who fight, by their field on the play controller.
constexpr std::array<const char*, 2> kNamedFighters = {"Tormel", "EmenyMan"};

// The largest value of each fight number, by key: past it a fight can no
// longer be won or lost as played (an enemy at 1e5 m/s overshoots Brenko).
double Most(const std::string& key) {
    static const std::map<std::string, double> kMost = {
        {"health", 100000}, {"damage", 100000},  {"sightRange", 200}, {"attackRange", 200},
        {"range", 200},     {"cooldown", 60},    {"accuracy", 1},     {"speed", 15},
    };
    return kMost.at(key);
}

// A tuning number: finite, above 0 (or at least 0 where 0 makes sense) and
// at most its key's Most.
float ReadTuning(const ContentEntry& entry, const std::string& key, bool zeroAllowed = false) {
    double value = entry.Number(key);
    if (zeroAllowed ? value < 0 : value <= 0)
        entry.Fail(key + (zeroAllowed ? ": must not be negative" : ": must be above 0"));
    if (value > Most(key)) {
        char most[32];
        std::snprintf(most, sizeof most, "%g", Most(key));
        entry.Fail(key + ": must be at most " + most);
    }
    return float(value);
}

FightContent::EnemyKind ReadKind(const ContentEntry& entry) {
    FightContent::EnemyKind kind;
    kind.health = ReadTuning(entry, "health");
    kind.sightRange = ReadTuning(entry, "sightRange");
    kind.attackRange = ReadTuning(entry, "attackRange");
    if (kind.attackRange > kind.sightRange) entry.Fail("attackRange: must be at most sightRange");
    kind.damage = ReadTuning(entry, "damage", true);
    kind.cooldown = ReadTuning(entry, "cooldown", true);
    kind.accuracy = ReadTuning(entry, "accuracy", true);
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
