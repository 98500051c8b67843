#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/game/Game.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

// A fresh app on an in-memory store, with the ad manager the app keeps
// across scenes and the simulated ads SDK answering in the next frame, and
// what a player does to it: frames pass, buttons are pressed.
class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    Settings& prefs() { return engine.settings(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    void RunFor(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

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
