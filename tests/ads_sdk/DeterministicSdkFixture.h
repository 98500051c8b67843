#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {

// A simulated ads SDK in deterministic delivery and the frame loop around it,
// as the engine runs it: real time moves on, the SDK posts what is due, the
// queue is drained.
class DeterministicSdkFixture : public ::testing::Test {
public:
    struct FullScreenLoader {
        AdKind kind;
        void (AdsSdk::*load)(const std::string&, const AdRequest&, AdsSdk::LoadCallback);
    };

    static constexpr std::array<FullScreenLoader, 4> kFullScreenLoaders{{
        {AdKind::Interstitial, &AdsSdk::LoadInterstitialAd},
        {AdKind::AppOpen, &AdsSdk::LoadAppOpenAd},
        {AdKind::Rewarded, &AdsSdk::LoadRewardedAd},
        {AdKind::RewardedInterstitial, &AdsSdk::LoadRewardedInterstitialAd},
    }};

protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void Frame() {
        now_ += kFrameSeconds;
        sdk_.Advance(now_);
        queue_.Drain();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    void Load(AdKind kind, const std::string& adUnitId, AdsSdk::LoadCallback onLoaded) {
        for (const auto& loader : kFullScreenLoaders) {
            if (loader.kind == kind) (sdk_.*loader.load)(adUnitId, AdRequest{}, std::move(onLoaded));
        }
    }

    // A full-screen ad of `kind`, loaded over one frame.
    std::shared_ptr<FullScreenAd> LoadAd(AdKind kind) {
        std::shared_ptr<FullScreenAd> loaded;
        Load(kind, "unit-" + std::string(AdKindName(kind)), [&loaded](auto ad, auto) { loaded = ad; });
        Frame();
        EXPECT_NE(loaded, nullptr) << "no " << AdKindName(kind) << " ad loaded";
        return loaded;
    }

    MainLoopQueue queue_;
    SimulatedAdsSdk sdk_{queue_, SimulatedAdsSdk::Delivery::Deterministic};
    double now_ = 0.0;
};

}  // namespace brenko
