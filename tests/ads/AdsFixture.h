#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobAdManager.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"

namespace brenko {

// An engine with the simulated ads SDK (in deterministic delivery unless
// asked otherwise), stepped at 60 frames a second, and ad managers made as the app makes them: wired in a
// build scope, awake when it closes.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    explicit AdsFixture(SimulatedAdsSdk::Delivery delivery = SimulatedAdsSdk::Delivery::Deterministic)
        : sdk(engine.mainLoop, delivery) {
        AdmobAdManager::instance = nullptr;
        engine.AddDeliverySource([this] { sdk.Advance(engine.time.realtimeSinceStartup); });
    }
    ~AdsFixture() override { AdmobAdManager::instance = nullptr; }

    // A manager with the shipped switches, changed by `setUp` before it wakes.
    AdmobAdManager& CreateManager(const std::function<void(AdmobAdManager&)>& setUp = {}) {
        Engine::BuildScope build(engine);
        GameObject* object = engine.CreateObject("AdmobAdManager");
        AdmobAdManager& manager = object->AddComponent<AdmobAdManager>(sdk);
        manager.showLoadingAdsPanel = true;
        manager.wantToShowRewardedInterstitialAd = true;
        manager.wantToShowVideoAd = true;
        manager.showAppOpenAd = true;
        GameObject* panel = engine.CreateObject("NoNetPanel", object);
        panel->SetActive(false);
        manager.NoNetPanel = panel;
        if (setUp) setUp(manager);
        return manager;
    }

    // A manager whose initialisation and first loads have been answered.
    AdmobAdManager& Boot(const std::function<void(AdmobAdManager&)>& setUp = {}) {
        AdmobAdManager& manager = CreateManager(setUp);
        Frames(2);
        return manager;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    // Frames until `seconds` of real time have passed.
    void RunFor(double seconds) {
        const double until = engine.time.realtimeSinceStartup + seconds;
        while (engine.time.realtimeSinceStartup < until - 1e-9) engine.Frame(kFrame);
    }

    std::vector<std::string> Lines(Log::Level level) const {
        std::vector<std::string> texts;
        for (const Log::Line& line : engine.log.lines())
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }
    std::vector<std::string> Infos() const { return Lines(Log::Level::Info); }
    std::vector<std::string> Errors() const { return Lines(Log::Level::Error); }

    // How many log lines, of either level, start with `text`.
    long Logged(const std::string& text) const {
        const auto& lines = engine.log.lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const Log::Line& line) { return line.text.rfind(text, 0) == 0; });
    }

    int Loads(AdKind kind) const { return sdk.LoadCount(kind); }

    bool Showing(AdKind kind) const {
        auto shown = sdk.Showing();
        return shown && shown->kind == kind;
    }

    Engine engine{std::make_unique<MemorySettings>()};
    // After the engine, so that it goes first: its answers wait in the
    // engine's queue.
    SimulatedAdsSdk sdk;
};

}  // namespace brenko
