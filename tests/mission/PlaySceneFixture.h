#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/Button.h"
#include "platform/kits/VehicleKitSettings.h"
#include "startup/Splash.h"
#include "support/GameFixture.h"
#include "world/PlayerCar.h"

namespace brenko {

// The shipped play scene in a fresh app on an in-memory store, opened as
// level selection leaves it: a mission, a vehicle and a device class
// carried over. Store what a test needs before Open().
class PlaySceneFixture : public GameFixture {
protected:
    // The scene is set up as it is built: no frame has run yet.
    void Open(int mission = 0, int vehicle = 0, int deviceClass = 2) {
        LevelSelection::LevelNo = mission;
        VehicleSelectionN::_index = vehicle;
        Splash::Device = deviceClass;
        ASSERT_TRUE(game.StartOn("GamePlay"));
        ASSERT_NE(GameManager::Instance, nullptr);
    }

    GameManager& gm() { return *GameManager::Instance; }
    PlayerCar& car() { return *gm().playerCs; }

    // The opening of the mission being played ends by itself.
    void WatchOpening() {
        GameObject* opening = gm().StartAniamtions[size_t(LevelSelection::LevelNo)];
        RunFor(opening->GetComponent<CutScene>()->length + 0.1);
    }

    std::vector<std::string> ShownButtons() {
        std::vector<std::string> names;
        for (Component* c : engine.components())
            if (auto* button = dynamic_cast<Button*>(c); button && button->Clickable())
                names.push_back(button->gameObject()->name);
        return names;
    }

    static void ExpectAt(const GameObject* object, const GameObject* pose) {
        Pose a = object->transform.WorldPose(), b = pose->transform.WorldPose();
        EXPECT_LT((a.position - b.position).Length(), 1e-3f) << object->name << " is not at " << pose->name;
        EXPECT_LT(Quat::Angle(a.rotation, b.rotation), 0.1f) << object->name << " is not turned as " << pose->name;
    }
};

}  // namespace brenko
