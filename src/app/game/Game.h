#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/runtime/Engine.h"

namespace brenko {

struct AdsContent;

// One run of the app: the engine with the shipped scenes and the services
// that live from start to exit. Making a Game resets the carried values, as
// a fresh process would have them.
class Game {
public:
    // Throws ContentError when the shipped designer data is unusable. The
    // runner and the tests take the ads SDK's answers in deterministic
    // delivery; a window front end takes them from the SDK's thread. With an
    // ads chaos seed the simulated ad network misbehaves (SimulatedAdsSdk).
    Game(std::unique_ptr<Settings> settings, uint64_t seed,
         SimulatedAdsSdk::Delivery adsDelivery = SimulatedAdsSdk::Delivery::Deterministic,
         std::optional<uint64_t> adsChaosSeed = std::nullopt);
    ~Game();

    Engine& engine() { return *engine_; }
    SimulatedAdsSdk& ads() { return *ads_; }
    bool started() const { return started_; }

    // Starts the app as a phone does: persistent services, then the start-up
    // scene.
    void Boot();
    // Starts the app on the named scene instead; false when there is none.
    bool StartOn(const std::string& sceneName);

private:
    void StartServices();
    void StartAdService();
    static void CheckDrawingContent();
    static void ResetCarriedValues();

    std::unique_ptr<Engine> engine_;
    // Declared after the engine so that it is destroyed first: its answers
    // wait in the engine's main loop queue.
    std::unique_ptr<SimulatedAdsSdk> ads_;
    std::unique_ptr<AdsContent> adsContent_;
    bool started_ = false;
};

}  // namespace brenko
