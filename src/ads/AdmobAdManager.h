#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/engine/core/Described.h"

namespace brenko {

// The game's one ad manager. It lives from app start to exit on an object
// that survives scene loads, and every scene reaches it through `instance`.
// It initialises the ads SDK, holds one ad of each full-screen kind
// (interstitial, app-open, rewarded, rewarded interstitial) and reloads them
// as they are used, shows the interstitial with an optional 2 s freeze, the
// app-open ad on return to the app and the rewarded kinds with the caller's
// reward callback, and creates, shows and hides the banners of six fixed
// placements.
//
// The app hands the SDK over at construction, before the component wakes.
// Every SDK callback, reward handler and ad event reaches the manager on the
// main loop (the SDK posts them to the engine's queue, drained once a frame),
// so the handlers below run on the main thread in the order the SDK reports.
class AdmobAdManager : public Described<AdmobAdManager> {
public:
    using RewardCallback = std::function<void()>;

    explicit AdmobAdManager(AdsSdk& sdk) : sdk_(sdk) {}

    // Editor values and state, in the order the scene data lists them.
    bool ShowTestAds = false;
    bool showLoadingAdsPanel = false;
    bool stopShowingAds = false;
    std::string interstitialAdID;
    static std::string rewardState;
    std::string RewardeInterstitialAdID;
    bool wantToShowRewardedInterstitialAd = false;
    std::shared_ptr<FullScreenAd> _rewardedInterstitialAd;
    std::shared_ptr<FullScreenAd> _rewardedAd;
    std::string rewardedVideoID;
    bool wantToShowVideoAd = false;
    std::string appOpenAdID;
    bool showAppOpenAd = false;
    std::shared_ptr<FullScreenAd> appOpenAd;
    static Ref<AdmobAdManager> instance;
    std::shared_ptr<BannerView> bannerViewTopLeft;
    std::shared_ptr<BannerView> bannerViewTopRight;
    std::shared_ptr<BannerView> bannerViewRectangleBottomLeft;
    std::shared_ptr<BannerView> bannerViewFullAdaptiveTop;
    std::shared_ptr<BannerView> bannerViewCustomWidthAdaptiveTop;
    std::shared_ptr<BannerView> bannerViewSmartTop;
    bool bannerViewTopLeftLoaded = false;
    bool bannerViewTopRightLoaded = false;
    bool bannerViewRectangleBottomLeftLoaded = false;
    bool bannerViewFullAdaptiveTopLoaded = false;
    bool bannerViewCustomWidthAdaptiveTopLoaded = false;
    bool bannerViewSmartTopLoaded = false;
    bool bannerViewTopLeftShowing = false;
    bool bannerViewTopRightShowing = false;
    bool bannerViewRectangleBottomLeftShowing = false;
    bool bannerViewFullAdaptiveTopShowing = false;
    bool bannerViewCustomWidthAdaptiveTopShowing = false;
    bool bannerViewSmartTopShowing = false;
    std::vector<std::string> admobBannerIds;
    bool isAdAlreadyShowing = false;
    int bannerInc = 0;
    std::shared_ptr<FullScreenAd> _interstitialAd;
    bool isLoadingIntersitialAd = false;
    float currentTimeScale = 0;
    bool wentToBackground = false;
    bool isLoadingRewardedINtersitialAd = false;
    bool isLoadedRewardedIntersitialAd = false;
    int retryAttemptRewarded = 0;
    Ref<GameObject> NoNetPanel;

    // Start-up: claims `instance` when no live manager holds it, survives
    // scene loads, initialises the SDK.
    void Awake() override;
    // The background (true) and resume (false) reports drive the app-open ad.
    void OnApplicationPause(bool pause) override;

    // ---- loading
    void InitAds();
    void LoadInterstitialAd();
    void LoadAppOpenAd();
    void LoadRewardedInterstitialAd();
    void LoadRewardedAd();

    // ---- banners
    void ShowAdMobBannerTopLeft();
    void ShowAdMobBannerTopRight();
    void ShowAdMobRectangleBannerBottomLeft();
    void ShowAdmobAdpativeBannerTop();
    void ShowAdmobAdpativeBannerTopCustomWidth();
    // Deprecated: the smart banner size is superseded by the adaptive sizes.
    void ShowAdmobSmartBannerTop();
    void HideAdmobBottomLeftBanner();
    void HideAdmobTopLeftBanner();
    void HideAdmobTopRightBanner();
    void HideAdmobTopBanner();
    void HideAllAdmobBanners();

    // ---- full-screen ads. The reward callbacks run 0.5 s of game time
    // after the SDK reports the reward, and never when none was earned.
    void ShowAdmobInterstitialAd();
    void ShowRewardedInterstitialAd(RewardCallback rewards);
    void ShowRewardedVideoAd(RewardCallback rewards);
    // The rewarded ad, else the rewarded interstitial, else the no-net panel.
    void Show_RewardedVideoAd_RewardedIntersitialAd(RewardCallback action);
    void showAdmobAppOpenAd();
    bool IsAdAvailable() const;
    // A full-screen ad covers the game.
    bool FullScreenAdOnScreen() const { return sdk_.FullScreenAdOnScreen(); }

    static const TypeInfo& describe();

private:
    // A banner field with its two flags.
    struct BannerPlacement {
        std::shared_ptr<BannerView>& view;
        bool& loaded;
        bool& showing;
    };
    enum PlacementIndex { kTopLeft, kTopRight, kBottomLeft, kFullAdaptiveTop, kCustomWidthAdaptiveTop, kSmartTop };

    void OnInitializationComp();
    void CheckForAdIds();
    AdRequest CreateAdRequest() const;
    void ChooseAdUnitId(std::string& adUnitId, const std::string& sampleId) const;
    bool CanShow(const std::shared_ptr<FullScreenAd>& ad) const;
    void DestroyHeld(std::shared_ptr<FullScreenAd>& held);
    void Hold(std::shared_ptr<FullScreenAd>& held, std::shared_ptr<FullScreenAd> ad);

    void OnInterstitialLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error);
    void OnAppOpenLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error);
    void OnRewardedInterstitialLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error);
    void OnRewardedLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error);

    std::array<BannerPlacement, 6> Placements();
    void ShowPlacement(PlacementIndex index, AdSize size, AdPosition position);
    void HidePlacement(PlacementIndex index);
    std::shared_ptr<BannerView> ShowAdmobBanner(const std::shared_ptr<BannerView>& view, AdSize size,
                                                AdPosition position);
    std::string NextBannerId();
    void ListenToAdEvents(BannerView& _view);
    void ChangeBannerBools(const BannerView* _view, bool state);

    void SaveTimeScale();
    void RestoreTimeScale();
    void FreezeTimeScale();
    Sequence showInstersitialAd();
    // Scheduled by its described name, as is LoadRewardedInterstitialAd.
    void DelayInAppOpen();
    Sequence RewardDely(RewardCallback action);
    Sequence NoNetPanelDely();
    void RegisterReloadHandler(FullScreenAd& interstitialAd);
    void RegisterAppOpenHandler(FullScreenAd& ad);
    void RegisterRewardedInterstitialHandlers(FullScreenAd& ad);
    void RegisterVideoAdEventHandlers(FullScreenAd& ad);

    AdsSdk& sdk_;
    // Set from the interstitial freeze until the next restore. A request
    // made meanwhile keeps the saved value: saving the freeze's own 0 would
    // leave the game standing still after every restore.
    bool timeScaleFrozen_ = false;
};

}  // namespace brenko
