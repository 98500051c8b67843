#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace brenko {

// One run of the app: the engine with the shipped scenes and the services
// that live from start to exit. Making a Game resets the carried values, as
// a fresh process would have them.
class Game {
public:
    // Throws ContentError when the shipped designer data is unusable.
    Game(std::unique_ptr<Settings> settings, uint64_t seed);

    Engine& engine() { return *engine_; }
    bool started() const { return started_; }

    // Starts the app as a phone does: persistent services, then the start-up
    // scene.
    void Boot();
    // Starts the app on the named scene instead; false when there is none.
    bool StartOn(const std::string& sceneName);

private:
    void StartServices();
    static void ResetCarriedValues();

    std::unique_ptr<Engine> engine_;
    bool started_ = false;
};

}  // namespace brenko
