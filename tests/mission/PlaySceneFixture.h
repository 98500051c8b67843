#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/CutScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettings.h"
#include "platform/engine/ui/Button.h"
#include "platform/kits/VehicleKitSettings.h"
#include "startup/Splash.h"
#include "world/PlayerCar.h"

namespace brenko {

// The shipped play scene in a fresh app on an in-memory store, opened as
// level selection leaves it: a mission, a vehicle and a device class
// carried over. Store what a test needs before Open().
class PlaySceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    Settings& prefs() { return engine.settings(); }

    // The scene is set up as it is built: no frame has run yet.
    void Open(int mission = 0, int vehicle = 0, int deviceClass = 2) {
        LevelSelection::LevelNo = mission;
        VehicleSelectionN::_index = vehicle;
        Splash::Device = deviceClass;
        ASSERT_TRUE(game.StartOn("GamePlay"));
        ASSERT_NE(GameManager::Instance, nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    void RunFor(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    GameManager& gm() { return *GameManager::Instance; }
    PlayerCar& car() { return *gm().playerCs; }

    // The opening of the mission being played ends by itself.
    void WatchOpening() {
        GameObject* opening = gm().StartAniamtions[size_t(LevelSelection::LevelNo)];
        RunFor(opening->GetComponent<CutScene>()->length + 0.1);
    }

    GameObject* Named(const std::string& name) {
        for (GameObject* o : engine.objects())
            if (Alive(o) && o->name == name) return o;
        throw std::logic_error("no object named " + name);
    }

    // A player's click: only on a button that is shown and interactable.
    void Press(const std::string& name) {
        Button* button = Named(name)->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name << " is no button";
        ASSERT_TRUE(button->Click()) << name << " cannot be clicked";
    }

    std::vector<std::string> ShownButtons() {
        std::vector<std::string> names;
        for (Component* c : engine.components())
            if (auto* button = dynamic_cast<Button*>(c); button && button->Clickable())
                names.push_back(button->gameObject()->name);
        return names;
    }

    bool BannerShown(AdPosition position) const {
        for (const auto& banner : sdk.Banners())
            if (banner.position == position && banner.IsDisplayed()) return true;
        return false;
    }

    std::optional<AdKind> Showing() const {
        auto shown = sdk.Showing();
        return shown ? std::optional(shown->kind) : std::nullopt;
    }

    static void ExpectAt(const GameObject* object, const GameObject* pose) {
        Pose a = object->transform.WorldPose(), b = pose->transform.WorldPose();
        EXPECT_LT((a.position - b.position).Length(), 1e-3f) << object->name << " is not at " << pose->name;
        EXPECT_LT(Quat::Angle(a.rotation, b.rotation), 0.1f) << object->name << " is not turned as " << pose->name;
    }

    // The kit-wide scheme is a static: every test starts from the kit's own.
    void SetUp() override { VehicleKitSettings::mobileController = VehicleKitSettings::MobileController::TouchScreen; }

    Game game{std::make_unique<MemorySettings>(), 1};
    Engine& engine = game.engine();
    SimulatedAdsSdk& sdk = game.ads();
};

}  // namespace brenko
