#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

class EnemyAI;
class GameManager;
class GameObject;
class Health;

// What the player is led to next, from each mission's stages as content
// lists them (content/gameplay.json "guide"): every frame the first step
// that holds sets the minimap route's destination (the place, the car's
// door, the nearest enemy still standing, the fleeing car) and the
// objective line that says the task there. The route starts at whoever
// the player moves, the car driven or Brenko on foot. While a cut-scene
// plays (and Brenko does not walk on), or when no step holds, the route
// leads nowhere and says nothing.
//
// A step holds while its target is there to reach: a place while it is
// shown; a fight while one of its enemies is shown and alive (an
// `engaged` one only while one of them comes at Brenko); a chase while its
// car and the place it leads to are shown (it leads to the car until the
// car has arrived, then to the place). A step reached `byCar` (a chase
// always is) leads on foot to the car's door while the car can be entered,
// with the words `getIn`, and does not hold while it cannot.
class MissionGuide : public Described<MissionGuide> {
public:
    struct Step {
        enum class Kind { Place, Fight, Chase };
        Kind kind = Kind::Place;
        // Place: the object's name; Fight: "first", "midpoint" or "middle"
        // (the mission's enemies of that stage) or a named enemy's name;
        // Chase: the fleeing car's name.
        std::string target;
        // Chase: the place the chase leads to.
        std::string then;
        bool byCar = false;
        bool engaged = false;
        // The objective; "{left}" is the count of enemies still standing.
        std::string say;
    };

    Ref<GameManager> Gm;
    std::string getIn = "Get in the car";

    // The steps of each mission, in order; the spare variant of the choice
    // mission apart.
    void Follow(std::vector<std::vector<Step>> missions, std::vector<Step> spare) {
        missions_ = std::move(missions);
        spare_ = std::move(spare);
    }

    void Update() override;

    static const TypeInfo& describe();

private:
    const std::vector<Step>* Steps() const;
    bool Lead(const Step& step, bool driving);
    GameObject* Named(const std::string& name);
    // An enemy of a fight step, with its health.
    struct Enemy {
        Health* health;
        EnemyAI* ai;
    };
    // The step's enemies, in a list kept from call to call.
    const std::vector<Enemy>& Enemies(const Step& step);

    std::vector<std::vector<Step>> missions_;
    std::vector<Step> spare_;
    // Objects found by name, kept while they live.
    std::vector<std::pair<std::string, Ref<GameObject>>> found_;
    std::vector<Enemy> enemies_;
};

}  // namespace brenko
