/*
 * Picks where the minimap route leads and what the objective says, afresh on every Update. Update
 * works out whom the player moves, Steps chooses the mission's list, and Lead is tried on its
 * steps in order until one accepts and writes the route; if none does, Update clears it. Lead
 * finds its objects through Named and Enemies, which share the cache of found objects. Lead and
 * Enemies use Gm without a test of their own, so they rely on the check at the top of Update.
 */
#include "mission/MissionGuide.h"

#include <cmath>

#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/CarController.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "platform/kits/MiniMapRoute.h"
#include "platform/kits/RouteDriver.h"
#include "progress/Keys.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {

// Distance over the ground, leaving out height: 3 apart in x and 4 in z gives 5, even if one
// object stands on a roof.
float Flat(const GameObject& a, const GameObject& b) {
    Vec3 d = a.transform.position() - b.transform.position();
    return std::hypot(d.x, d.z);
}

std::string Said(std::string text, size_t left) {
    const std::string key = "{left}";
    // Each search starts again from the front; the digits put in cannot form the key, so every
    // pass removes one and the loop ends.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
        text.replace(at, key.size(), std::to_string(left));
    return text;
}

bool Shown(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroyed(); }
}  // namespace

const std::vector<MissionGuide::Step>* MissionGuide::Steps() const {
    int n = LevelSelection::LevelNo;
    // This test comes before the range check because the spare list lies outside missions_ and
    // needs no entry there.
    if (Gm && n == Gm->missionRoles.afterChoice && engine().settings().GetInt(keys::Chip) != 0) return &spare_;
    if (n < 0 || size_t(n) >= missions_.size()) return nullptr;
    return &missions_[size_t(n)];
}

GameObject* MissionGuide::Named(const std::string& name) {
    // A cached entry whose reference no longer tests true is passed over, and the scan below then
    // appends a new one for the same name.
    for (auto& [known, object] : found_)
        if (known == name && object) return object;
    for (GameObject* o : engine().objects())
        if (o->name == name && !o->destroyed()) {
            found_.emplace_back(name, o);
            return o;
        }
    return nullptr;
}

const std::vector<MissionGuide::Enemy>& MissionGuide::Enemies(const Step& step) {
    GameManager& gm = *Gm;
    size_t n = size_t(LevelSelection::LevelNo);
    const GameObject* group = nullptr;
    // A stage word with no group at this mission's index leaves group null, and the word is then
    // looked up as an object's name.
    if (step.target == "first" && n < gm.Levels.size()) group = gm.Levels[n];
    else if (step.target == "midpoint" && n < gm.MidpointEnemies.size()) group = gm.MidpointEnemies[n];
    else if (step.target == "middle" && n < gm.MidEnemies.size()) group = gm.MidEnemies[n];
    // The list is refilled on each call, so a returned reference shows the latest step's enemies
    // only.
    enemies_.clear();
    auto add = [&](const GameObject* o) {
        if (auto* health = o ? o->GetComponent<Health>() : nullptr)
            if (auto* ai = o->GetComponent<EnemyAI>()) enemies_.push_back({health, ai});
    };
    if (group) for (const GameObject* child : group->children()) add(child);
    else add(Named(step.target));
    return enemies_;
}

// Sets the route to the step's target when the step holds.
bool MissionGuide::Lead(const Step& step, bool driving) {
    GameManager& gm = *Gm;
    MiniMapRoute& route = *gm.MiniMap;
    GameObject* to = nullptr;
    std::string say = step.say;
    if (step.kind == Step::Kind::Fight) {
        size_t left = 0;
        bool engaged = false;
        float nearest = 0;  // how far `to` is from Brenko
        for (const Enemy& enemy : Enemies(step)) {
            GameObject* o = enemy.health->gameObject();
            if (enemy.health->dead() || !Shown(o)) continue;
            ++left;
            EnemyAI::State state = enemy.ai->state();
            // Any one standing enemy that chases or attacks counts, even if the route ends up
            // leading to another.
            engaged = engaged || state == EnemyAI::State::Chase || state == EnemyAI::State::Attack;
            float away = gm.Brenko ? Flat(*o, *gm.Brenko) : 0;
            // Ties keep the earlier enemy: at distances 12, 7 and 7 the second is chosen while
            // left reaches 3. Without Brenko the first one standing stays.
            if (to && (!gm.Brenko || away >= nearest)) continue;
            to = o;
            nearest = away;
        }
        if (!to || (step.engaged && !engaged)) return false;
        say = Said(say, left);
    } else if (step.kind == Step::Kind::Chase) {
        GameObject* car = Named(step.target);
        GameObject* end = Named(step.then);
        if (!Shown(car) || !Shown(end)) return false;
        auto* driver = car->GetComponent<RouteDriver>();
        // A car without a RouteDriver never counts as arrived, so the route stays on the car.
        to = driver && driver->arrived() ? end : car;
    } else {
        to = Named(step.target);
        if (!Shown(to)) return false;
    }
    // The step's own target has already passed its checks here; only then is the door put in its
    // place.
    if ((step.byCar || step.kind == Step::Kind::Chase) && !driving) {
        GameObject* door = gm.playerCs ? gm.playerCs->carEnterCheckPoint.get() : nullptr;
        if (!Shown(door)) return false;
        to = door;
        say = getIn;
    }
    // The route is written only after every check has passed, so a refused step leaves it
    // untouched for the next.
    route.destination = to;
    route.objective = say;
    return true;
}

void MissionGuide::Update() {
    GameManager* gm = Gm;
    if (!gm || !gm->MiniMap) return;
    MiniMapRoute& route = *gm->MiniMap;
    CarController* car = CarController::activePlayerVehicle.get();
    // A car whose engine is off does not count as driven.
    bool driving = car && car->engineRunning() && car->gameObject()->activeInHierarchy();
    bool walking = Shown(gm->Brenko);
    // A cut-scene holds the player's eyes unless Brenko walks on meanwhile
    // (the spare variant's end scene plays on while he finds the bomber).
    bool scene = false;
    engine().ForEachLive<CutScene>([&](const CutScene& cut) { scene = scene || cut.isActiveAndEnabled(); });
    scene = scene && !walking;
    route.start = driving ? car->gameObject() : walking ? gm->Brenko.get() : nullptr;
    const std::vector<Step>* steps = Steps();
    if (steps && !scene && (driving || walking))
        for (const Step& step : *steps)
            if (Lead(step, driving)) return;
    route.destination = nullptr;
    route.objective.clear();
}

const TypeInfo& MissionGuide::describe() {
    static const TypeInfo info = TypeBuilder<MissionGuide>("MissionGuide")
        .Field("Gm", &MissionGuide::Gm)
        .Field("getIn", &MissionGuide::getIn)
        .Build();
    return info;
}

}  // namespace brenko
