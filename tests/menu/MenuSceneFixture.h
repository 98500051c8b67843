#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "menu/LevelSelection.h"
#include "menu/MainMenu.h"
#include "menu/ProfileSelection.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettings.h"
#include "platform/engine/TypeInfo.h"
#include "platform/engine/ui/Button.h"
#include "startup/Splash.h"

namespace brenko {

// The indices of the entries that are switched on, whether the panel that
// holds them is shown or not.
inline std::vector<int> On(const std::vector<GameObject*>& objects) {
    std::vector<int> on;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) on.push_back(int(i));
    return on;
}

// The shipped menu scene in a fresh app on an in-memory store, with the ad
// manager the app keeps across scenes and the simulated ads SDK answering
// in the next frame. Store what a test needs before Open().
class MenuSceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    Settings& prefs() { return engine.settings(); }

    // The app started on the menu scene, after its first frames: the ads
    // have loaded.
    void Open() {
        ASSERT_TRUE(game.StartOn("MainMenu"));
        Frames(3);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    void RunFor(double realSeconds) { Frames(int(realSeconds / kFrame + 0.5)); }

    std::string SceneName() const { return engine.scenes.active()->name; }

    template <class T>
    T& Only() {
        T* found = nullptr;
        for (Component* c : engine.components())
            if (auto t = dynamic_cast<T*>(c)) {
                EXPECT_EQ(found, nullptr) << "more than one live " << T::describe().name;
                found = t;
            }
        if (!found) throw std::logic_error("no live " + T::describe().name);
        return *found;
    }

    MainMenu& menu() { return Only<MainMenu>(); }
    ProfileSelection& form() { return Only<ProfileSelection>(); }
    LevelSelection& levels() { return Only<LevelSelection>(); }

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

    // The names of the top-level panels that are shown.
    std::vector<std::string> ShownPanels() {
        std::vector<std::string> names;
        for (GameObject* panel : menu().Panels)
            if (panel->activeInHierarchy()) names.push_back(panel->name);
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

    Game game{std::make_unique<MemorySettings>(), 1};
    Engine& engine = game.engine();
    SimulatedAdsSdk& sdk = game.ads();
};

}  // namespace brenko
