#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/AdError.h"
#include "platform/ads_sdk/AdPosition.h"
#include "platform/ads_sdk/AdRequest.h"
#include "platform/ads_sdk/AdSize.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/ConsentRequestParameters.h"
#include "platform/ads_sdk/FullScreenAd.h"
#include "platform/ads_sdk/ResponseInfo.h"
#include "platform/ads_sdk/Reward.h"

namespace brenko {

// The mobile ads SDK as the game's ad manager and consent flow use it.
//
// Contract:
// - Threads. Every operation is called on the main thread. Every callback,
//   reward handler and event reaches the game on the main loop, never from
//   another thread and never inside the call that caused it: at the earliest
//   in the next frame, when the engine delivers queued SDK callbacks.
// - Initialize: the completion callback is called once.
// - Loads: the load callback is called once, with an ad and no error, or
//   with no ad and an error. A loaded ad can be shown once.
// - Full-screen shows: a show raises either opened or failed-to-show (an ad
//   already shown, a destroyed ad, a second ad while one is on screen, or
//   the network failing to show it). Any show call uses the ad up: CanShowAd
//   is false from then on. After opened come impression recorded and, for
//   the rewarded kinds, paid; the ad then stays on screen until the player
//   ends it, and closed is its last event. The reward handler is called at
//   most once, before closed, and only when the player watched to the end.
//   Clicked may come while the ad is on screen.
// - Destroy releases an ad or banner for good. A full-screen ad already on
//   screen still ends with its events, so its owner hears closed.
// - Banners: a new banner is displayed once its ad has loaded, unless it was
//   hidden. After LoadBanner comes one of loaded and load failed; a failed
//   load leaves what the banner shows as it was. Show and hide change only
//   visibility and keep the ad. No event of a destroyed banner is raised.
// - Consent: the update callback is called once, with an error or none; the
//   dismissal callback is called once, with an error or none, after the form
//   was dismissed or at once when no form was needed.
class AdsSdk {
public:
    using InitializationCallback = std::function<void()>;
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
    using RewardHandler = std::function<void(const Reward&)>;
    using ConsentCallback = std::function<void(std::optional<AdError>)>;

    virtual ~AdsSdk() = default;

    virtual void Initialize(InitializationCallback onComplete) = 0;

    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            LoadCallback onLoaded) = 0;

    // None once the ad was destroyed.
    virtual std::optional<ResponseInfo> GetResponseInfo(const FullScreenAd& ad) const = 0;
    virtual bool CanShowAd(const FullScreenAd& ad) const = 0;
    // Interstitial and app-open ads.
    virtual void Show(const std::shared_ptr<FullScreenAd>& ad) = 0;
    // Rewarded and rewarded interstitial ads.
    virtual void ShowRewarded(const std::shared_ptr<FullScreenAd>& ad, RewardHandler onReward) = 0;
    virtual void Destroy(const FullScreenAd& ad) = 0;
    // Whether a full-screen ad covers the game, from its show until the
    // player closes it.
    virtual bool FullScreenAdOnScreen() const = 0;

    virtual std::shared_ptr<BannerView> NewBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual void LoadBanner(const std::shared_ptr<BannerView>& banner, const AdRequest& request) = 0;
    virtual void ShowBanner(const BannerView& banner) = 0;
    virtual void HideBanner(const BannerView& banner) = 0;
    virtual void Destroy(const BannerView& banner) = 0;

    virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace brenko
