#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/store/Settings.h"

namespace brenko {

class Engine;
class GameObject;
class RefNamer;

// The `expect` lines a recording ends with, for the state the player left:
// the scene, every stored setting that differs from the store at the start,
// the shown flags of the play scene's stage objects, where the walking
// character and the driven car stand and the values of a few refs (Brenko's
// health); content/recording.json names them.
class ClosingChecks {
public:
    // Throws ContentError when content/recording.json is unusable.
    ClosingChecks();

    std::string Lines(Engine& engine, const RefNamer& namer,
                      const std::map<std::string, Settings::Stored>& atStart) const;

private:
    struct Stage {
        std::string ref;
        bool below = false;
    };

    static void Scene(const Engine& engine, std::string& out);
    static void Store(const Engine& engine, const std::map<std::string, Settings::Stored>& atStart, std::string& out);
    void Stages(Engine& engine, std::string& out) const;
    void Positions(Engine& engine, const RefNamer& namer, std::string& out) const;
    void Values(Engine& engine, std::string& out) const;

    std::string mission_;
    std::vector<Stage> stages_;
    std::string walker_;
    std::vector<std::string> values_;
};

// A stored value as a script writes it (`pref` and `expect pref`).
std::string PrefText(const Settings::Stored& value);
// The type word of `pref` for it: int, float or string.
const char* PrefKind(const Settings::Stored& value);

}  // namespace brenko
