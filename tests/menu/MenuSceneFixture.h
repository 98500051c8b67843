#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "menu/LevelSelection.h"
#include "menu/MainMenu.h"
#include "menu/ProfileSelection.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/reflection/TypeInfo.h"
#include "platform/engine/ui/Button.h"
#include "startup/Splash.h"
#include "support/GameFixture.h"

namespace brenko {

// The indices of the entries that are switched on, whether the panel that
// holds them is shown or not.
inline std::vector<int> On(const std::vector<Ref<GameObject>>& objects) {
    std::vector<int> on;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) on.push_back(int(i));
    return on;
}

// The shipped menu scene in a fresh app on an in-memory store, with the ad
// manager the app keeps across scenes and the simulated ads SDK answering
// in the next frame. Store what a test needs before Open().
class MenuSceneFixture : public GameFixture {
protected:
    // The app started on the menu scene, after its first frames: the ads
    // have loaded.
    void Open() {
        ASSERT_TRUE(game.StartOn("MainMenu"));
        Frames(3);
    }

    std::string SceneName() const { return engine.scenes.active()->name; }

    template <class T>
    T& Only() {
        std::vector<T*> live = engine.ComponentsOf<T>();
        EXPECT_LE(live.size(), 1u) << "more than one live " << T::describe().name;
        if (live.empty()) throw std::logic_error("no live " + T::describe().name);
        return *live.front();
    }

    MainMenu& menu() { return Only<MainMenu>(); }
    ProfileSelection& form() { return Only<ProfileSelection>(); }
    LevelSelection& levels() { return Only<LevelSelection>(); }

    // The names of the top-level panels that are shown.
    std::vector<std::string> ShownPanels() {
        std::vector<std::string> names;
        for (GameObject* panel : menu().Panels)
            if (panel->activeInHierarchy()) names.push_back(panel->name);
        return names;
    }
};

}  // namespace brenko
