#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdKind.h"
#include "platform/ads_sdk/AdsChaos.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/AnswerDelivery.h"
#include "platform/ads_sdk/ConsentMode.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {

// The ads SDK of the headless game and the window front end: a network of our
// own that answers as a phone SDK does, steered by the scenario runner, the
// tests and the front end through the controls below.
//
// - Initialisation, loads, banner loads and the consent answers come after
//   the latency (real seconds; 0 means the next frame). Whether a load fills
//   is decided by the fill switch of its kind when it is asked for; an
//   unfilled load answers with the error "No fill.".
// - A show puts the ad on screen and raises opened, impression recorded and,
//   for the rewarded kinds, paid in the next frame; with the failshow switch
//   of its kind on, it raises failed-to-show instead. The ad stays on screen
//   until Watch (the reward handler of a rewarded show, then closed) or
//   Close (closed only); their events come in the next frame too. The
//   player's tap on its close control (TapClose) watches it once it has
//   played kAdSeconds of real time, and closes it before.
// - Delivery::Threaded: a thread of the SDK's own waits out the latency and
//   posts each answer to the main loop queue. Delivery::Deterministic: the
//   engine's Advance posts the answers due by its real time, so that runs
//   repeat exactly. Delivery::Paced: the SDK's own thread posts them, paced
//   by the engine's real time, so that they cross threads and still repeat.
//   Either way every callback runs when the main loop drains the queue;
//   answers still queued when the SDK is destroyed are dropped.
// - With a chaos seed, the network misbehaves on top of the controls below
//   (AdsChaos): loads and shows fail at random and answers come late and out
//   of order, repeatably for one seed.
//
// Every member is called on the main thread. The queue must outlive the SDK.
class SimulatedAdsSdk final : public AdsSdk {
public:
    enum class Delivery { Threaded, Deterministic, Paced };

    // Real seconds a full-screen ad plays before closing it counts as watched.
    static constexpr double kAdSeconds = 5;

    // The full-screen ad on screen, since when in the engine's real time,
    // and the real seconds left until it counts as watched (0 once it does).
    struct ShownAd {
        AdKind kind;
        double sinceRealSeconds;
        double remainingSeconds;
    };

    enum class Ending { None, Watched, Closed };

    // A banner that exists (created and not destroyed).
    struct BannerState {
        std::string adUnitId;
        AdSize size;
        AdPosition position;
        bool loaded;
        bool visible;

        bool IsDisplayed() const { return loaded && visible; }
    };

    explicit SimulatedAdsSdk(MainLoopQueue& mainLoop, Delivery delivery = Delivery::Threaded,
                             std::optional<uint64_t> chaosSeed = std::nullopt);
    ~SimulatedAdsSdk() override;
    SimulatedAdsSdk(const SimulatedAdsSdk&) = delete;
    SimulatedAdsSdk& operator=(const SimulatedAdsSdk&) = delete;

    void Initialize(InitializationCallback onComplete) override;

    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback onLoaded) override;

    std::optional<ResponseInfo> GetResponseInfo(const FullScreenAd& ad) const override;
    bool CanShowAd(const FullScreenAd& ad) const override;
    void Show(const std::shared_ptr<FullScreenAd>& ad) override;
    void ShowRewarded(const std::shared_ptr<FullScreenAd>& ad, RewardHandler onReward) override;
    void Destroy(const FullScreenAd& ad) override;
    bool FullScreenAdOnScreen() const override { return onScreen_.has_value(); }

    std::shared_ptr<BannerView> NewBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void LoadBanner(const std::shared_ptr<BannerView>& banner, const AdRequest& request) override;
    void ShowBanner(const BannerView& banner) override;
    void HideBanner(const BannerView& banner) override;
    void Destroy(const BannerView& banner) override;

    void UpdateConsentInfo(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
    bool CanRequestAds() const override;

    // Called by the engine once per frame, just before it drains the queue.
    // Stamps shows with this real time; in deterministic delivery it also
    // posts the answers due by then.
    void Advance(double realNow);

    // Controls. Each applies to requests and shows made after it.
    void SetFill(AdKind kind, bool fill);
    void SetFailShow(AdKind kind, bool failShow);  // banners have no show to fail
    void SetLatency(double realSeconds);
    void SetConsentMode(ConsentMode mode);

    // The player's hand on the full-screen ad on screen. Each returns false,
    // and does nothing, when no ad is on screen.
    bool Watch();
    bool Close();
    bool Click();
    // The player taps the ad's close control, at the real time of the last
    // Advance: Watched once the ad has played kAdSeconds, else Closed; None
    // when no ad is on screen.
    Ending TapClose();

    std::optional<ShownAd> Showing() const;
    // Load requests made so far; banner loads count as AdKind::Banner.
    int LoadCount(AdKind kind) const;
    // In creation order.
    std::vector<BannerState> Banners() const;
    bool IsConsentFormShowing() const;

private:
    struct LoadedAd {
        std::shared_ptr<FullScreenAd> ad;
        ResponseInfo responseInfo;
        bool used = false;
    };

    struct OnScreenAd {
        std::shared_ptr<FullScreenAd> ad;
        RewardHandler onReward;
        double sinceRealSeconds;
    };

    struct BannerRecord {
        std::shared_ptr<BannerView> view;
        bool loaded = false;
        bool visible = true;
    };

    // An answer of the SDK's own screen, and one that comes over the network
    // (late and out of order under chaos).
    void Answer(double delaySeconds, std::function<void()> answer);
    void AnswerFromNetwork(std::function<void()> answer);
    bool Fills(AdKind kind);
    void LoadFullScreen(AdKind kind, const std::string& adUnitId, LoadCallback onLoaded);
    std::shared_ptr<FullScreenAd> CreateAd(AdKind kind, const std::string& adUnitId);
    void ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad, RewardHandler onReward);
    std::optional<AdError> ShowFailure(const FullScreenAd& ad);
    void UseUp(const FullScreenAd& ad);
    bool EndShow(bool watched);
    void AnswerBannerLoad(const BannerView& view, bool fill);
    BannerRecord* FindBanner(const BannerView& view);
    void SetBannerVisible(const BannerView& view, bool visible);
    void DismissConsentForm(double delaySeconds, ConsentCallback onDismissed);
    void FailConsentForm(AdError error, ConsentCallback onDismissed);

    std::array<bool, kAdKindCount> fill_;
    std::array<bool, kAdKindCount> failShow_{};
    std::array<int, kAdKindCount> loadCounts_{};
    double latencySeconds_ = 0.0;
    double realNow_ = 0.0;
    ConsentMode consentMode_ = ConsentMode::NotRequired;
    bool consentFormShowing_ = false;
    bool canRequestAds_ = false;
    int nextResponseId_ = 1;
    std::map<const FullScreenAd*, LoadedAd> loadedAds_;
    std::optional<OnScreenAd> onScreen_;
    std::vector<BannerRecord> banners_;
    std::optional<AdsChaos> chaos_;
    // Each answer holds a weak reference to it, so that an answer still in
    // the queue after the SDK is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Last, so that its thread stops before the rest is torn down.
    std::unique_ptr<AnswerDelivery> delivery_;
};

}  // namespace brenko
