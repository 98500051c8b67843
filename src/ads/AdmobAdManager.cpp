#include "ads/AdmobAdManager.h"

#include <charconv>

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace brenko {

std::string AdmobAdManager::rewardState;
AdmobAdManager* AdmobAdManager::instance = nullptr;

namespace {

// The SDK's public sample ad units, used when no real id is set.
const std::string kSampleBannerId = "ca-app-pub-3940256099942544/6300978111";
const std::string kSampleInterstitialId = "ca-app-pub-3940256099942544/1033173712";
const std::string kSampleAppOpenId = "ca-app-pub-3940256099942544/9257395921";
const std::string kSampleRewardedId = "ca-app-pub-3940256099942544/5224354917";
const std::string kSampleRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";

const std::string kRewardedInterstitialKeyword = "open-city-missions";

constexpr int kCustomBannerWidth = 500;
constexpr double kLoadingFreezeRealSeconds = 2;
constexpr double kRewardDelaySeconds = 0.5;
constexpr double kNoNetPanelSeconds = 2;
constexpr double kAppOpenCheckDelaySeconds = 0.15;
constexpr double kRewardedInterstitialRetrySeconds = 1;

bool Loaded(const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>& error) { return ad && !error; }

std::string ErrorText(const std::optional<AdError>& error) { return error ? error->ToString() : ""; }

// A reward amount as the log shows it: the shortest text that reads back as
// the same number ("10", "2.5").
std::string AmountText(double amount) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, amount).ptr;
    return std::string(text, end);
}

std::string RewardText(const Reward& reward) {
    return "Type: " + reward.type + ", amount: " + AmountText(reward.amount) + ".";
}

std::string PaidText(const AdValue& value) {
    return std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

// A held ad or banner as scripts and dumps see it: its ad unit id, or none.
template <class Handle>
Value AdUnitOf(const std::shared_ptr<Handle>& held) {
    return held ? Value(held->AdUnitId()) : Value();
}

}  // namespace

// ---- start-up ----------------------------------------------------------------

void AdmobAdManager::Awake() {
    if (!instance || !Alive(instance->gameObject())) instance = this;
    engine().DontDestroyOnLoad(gameObject());
    InitAds();
}

void AdmobAdManager::InitAds() {
    sdk_.Initialize([this] {
        engine().log.Info("startInit");
        OnInitializationComp();
    });
}

void AdmobAdManager::OnInitializationComp() {
    CheckForAdIds();
    LoadInterstitialAd();
    LoadAppOpenAd();
    LoadRewardedInterstitialAd();
    LoadRewardedAd();
}

void AdmobAdManager::CheckForAdIds() {
    if (!admobBannerIds.empty() && admobBannerIds[0].empty()) admobBannerIds[0] = kSampleBannerId;
}

AdRequest AdmobAdManager::CreateAdRequest() const { return AdRequest{}; }

void AdmobAdManager::ChooseAdUnitId(std::string& adUnitId, const std::string& sampleId) const {
    if (ShowTestAds || adUnitId.empty()) adUnitId = sampleId;
}

bool AdmobAdManager::CanShow(const std::shared_ptr<FullScreenAd>& ad) const { return ad && sdk_.CanShowAd(*ad); }

void AdmobAdManager::DestroyHeld(std::shared_ptr<FullScreenAd>& held) {
    if (!held) return;
    sdk_.Destroy(*held);
    held.reset();
}

// Loads without an in-flight guard may answer twice: the later ad replaces
// the earlier one, which is destroyed rather than dropped.
void AdmobAdManager::Hold(std::shared_ptr<FullScreenAd>& held, std::shared_ptr<FullScreenAd> ad) {
    if (held != ad) DestroyHeld(held);
    held = std::move(ad);
}

// ---- loading -------------------------------------------------------------------

void AdmobAdManager::LoadInterstitialAd() {
    if (stopShowingAds || isLoadingIntersitialAd) return;
    engine().log.Info("loading intersitial ad");
    isLoadingIntersitialAd = true;
    DestroyHeld(_interstitialAd);
    ChooseAdUnitId(interstitialAdID, kSampleInterstitialId);
    sdk_.LoadInterstitialAd(interstitialAdID, CreateAdRequest(),
                            [this](auto ad, auto error) { OnInterstitialLoaded(std::move(ad), std::move(error)); });
}

void AdmobAdManager::OnInterstitialLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    if (!Loaded(ad, error)) {
        engine().log.Info("interstitial ad failed to load an ad with error : " + ErrorText(error));
        isLoadingIntersitialAd = false;
        return;
    }
    auto response = sdk_.GetResponseInfo(*ad);
    engine().log.Info("Interstitial ad loaded with response : " + (response ? response->ToString() : ""));
    Hold(_interstitialAd, ad);
    // Kept set while the loaded ad waits, so that no second load starts.
    isLoadingIntersitialAd = true;
    RegisterReloadHandler(*ad);
}

void AdmobAdManager::LoadAppOpenAd() {
    if (stopShowingAds) return;
    DestroyHeld(appOpenAd);
    ChooseAdUnitId(appOpenAdID, kSampleAppOpenId);
    sdk_.LoadAppOpenAd(appOpenAdID, CreateAdRequest(),
                       [this](auto ad, auto error) { OnAppOpenLoaded(std::move(ad), std::move(error)); });
}

void AdmobAdManager::OnAppOpenLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    if (!Loaded(ad, error)) return;
    Hold(appOpenAd, ad);
    RegisterAppOpenHandler(*ad);
}

void AdmobAdManager::LoadRewardedInterstitialAd() {
    if (!wantToShowRewardedInterstitialAd) return;
    ChooseAdUnitId(RewardeInterstitialAdID, kSampleRewardedInterstitialId);
    if (isLoadingRewardedINtersitialAd) return;
    if (isLoadedRewardedIntersitialAd && CanShow(_rewardedInterstitialAd)) return;
    isLoadedRewardedIntersitialAd = false;
    DestroyHeld(_rewardedInterstitialAd);
    isLoadingRewardedINtersitialAd = true;
    engine().log.Info("Loading the rewarded interstitial ad.");
    AdRequest request = CreateAdRequest();
    request.keywords.insert(kRewardedInterstitialKeyword);
    sdk_.LoadRewardedInterstitialAd(RewardeInterstitialAdID, request, [this](auto ad, auto error) {
        OnRewardedInterstitialLoaded(std::move(ad), std::move(error));
    });
}

void AdmobAdManager::OnRewardedInterstitialLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    if (!Loaded(ad, error)) {
        engine().log.Error("rewarded interstitial ad failed to load an ad with error : " + ErrorText(error));
        isLoadingRewardedINtersitialAd = false;
        isLoadedRewardedIntersitialAd = false;
        return;
    }
    auto response = sdk_.GetResponseInfo(*ad);
    engine().log.Info("Rewarded interstitial ad loaded with response : " + (response ? response->ToString() : ""));
    isLoadingRewardedINtersitialAd = false;
    isLoadedRewardedIntersitialAd = true;
    Hold(_rewardedInterstitialAd, ad);
    RegisterRewardedInterstitialHandlers(*ad);
}

void AdmobAdManager::LoadRewardedAd() {
    if (stopShowingAds || !wantToShowVideoAd) return;
    ChooseAdUnitId(rewardedVideoID, kSampleRewardedId);
    DestroyHeld(_rewardedAd);
    engine().log.Info("Loading the rewarded ad.");
    sdk_.LoadRewardedAd(rewardedVideoID, CreateAdRequest(),
                        [this](auto ad, auto error) { OnRewardedLoaded(std::move(ad), std::move(error)); });
}

void AdmobAdManager::OnRewardedLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    if (!Loaded(ad, error)) {
        engine().log.Error("Rewarded ad failed to load an ad with error : " + ErrorText(error));
        return;
    }
    auto response = sdk_.GetResponseInfo(*ad);
    engine().log.Info("Rewarded ad loaded with response : " + (response ? response->ToString() : ""));
    Hold(_rewardedAd, ad);
    RegisterVideoAdEventHandlers(*ad);
}

// ---- banners ---------------------------------------------------------------------

std::array<AdmobAdManager::BannerPlacement, 6> AdmobAdManager::Placements() {
    return {{
        {bannerViewTopLeft, bannerViewTopLeftLoaded, bannerViewTopLeftShowing},
        {bannerViewTopRight, bannerViewTopRightLoaded, bannerViewTopRightShowing},
        {bannerViewRectangleBottomLeft, bannerViewRectangleBottomLeftLoaded, bannerViewRectangleBottomLeftShowing},
        {bannerViewFullAdaptiveTop, bannerViewFullAdaptiveTopLoaded, bannerViewFullAdaptiveTopShowing},
        {bannerViewCustomWidthAdaptiveTop, bannerViewCustomWidthAdaptiveTopLoaded,
         bannerViewCustomWidthAdaptiveTopShowing},
        {bannerViewSmartTop, bannerViewSmartTopLoaded, bannerViewSmartTopShowing},
    }};
}

void AdmobAdManager::ShowAdMobBannerTopLeft() { ShowPlacement(kTopLeft, AdSize::Banner(), AdPosition::TopLeft); }

void AdmobAdManager::ShowAdMobBannerTopRight() { ShowPlacement(kTopRight, AdSize::Banner(), AdPosition::TopRight); }

void AdmobAdManager::ShowAdMobRectangleBannerBottomLeft() {
    ShowPlacement(kBottomLeft, AdSize::MediumRectangle(), AdPosition::BottomLeft);
}

void AdmobAdManager::ShowAdmobAdpativeBannerTop() {
    ShowPlacement(kFullAdaptiveTop, AdSize::AnchoredAdaptive(AdSize::FullWidth), AdPosition::Top);
}

void AdmobAdManager::ShowAdmobAdpativeBannerTopCustomWidth() {
    ShowPlacement(kCustomWidthAdaptiveTop, AdSize::AnchoredAdaptive(kCustomBannerWidth), AdPosition::Top);
}

void AdmobAdManager::ShowAdmobSmartBannerTop() { ShowPlacement(kSmartTop, AdSize::SmartBanner(), AdPosition::Top); }

// A placement whose banner has not loaded gets a new one (its loaded event
// sets both flags); a loaded one is only shown again.
void AdmobAdManager::ShowPlacement(PlacementIndex index, AdSize size, AdPosition position) {
    BannerPlacement placement = Placements()[index];
    if (!placement.loaded) {
        placement.view = ShowAdmobBanner(placement.view, size, position);
        return;
    }
    if (!placement.view) return;
    sdk_.ShowBanner(*placement.view);
    placement.showing = true;
}

void AdmobAdManager::HidePlacement(PlacementIndex index) {
    BannerPlacement placement = Placements()[index];
    if (placement.view) sdk_.HideBanner(*placement.view);
    placement.showing = false;
}

void AdmobAdManager::HideAdmobBottomLeftBanner() { HidePlacement(kBottomLeft); }

void AdmobAdManager::HideAdmobTopLeftBanner() { HidePlacement(kTopLeft); }

void AdmobAdManager::HideAdmobTopRightBanner() { HidePlacement(kTopRight); }

void AdmobAdManager::HideAdmobTopBanner() {
    HidePlacement(kFullAdaptiveTop);
    HidePlacement(kCustomWidthAdaptiveTop);
    HidePlacement(kSmartTop);
}

void AdmobAdManager::HideAllAdmobBanners() {
    HideAdmobTopBanner();
    HidePlacement(kBottomLeft);
    HidePlacement(kTopLeft);
    HidePlacement(kTopRight);
}

std::shared_ptr<BannerView> AdmobAdManager::ShowAdmobBanner(const std::shared_ptr<BannerView>& view, AdSize size,
                                                            AdPosition position) {
    if (view) sdk_.Destroy(*view);
    std::shared_ptr<BannerView> banner = sdk_.NewBanner(NextBannerId(), size, position);
    sdk_.LoadBanner(banner, CreateAdRequest());
    ListenToAdEvents(*banner);
    return banner;
}

// The entries of `admobBannerIds` in turn, whatever the placement; an empty
// entry, or a turn past the end, gives the sample id and still uses a turn.
std::string AdmobAdManager::NextBannerId() {
    if (ShowTestAds) return kSampleBannerId;
    const int turn = bannerInc;
    const int count = int(admobBannerIds.size());
    const bool listed = turn >= 0 && turn < count && !admobBannerIds[turn].empty();
    std::string id = listed ? admobBannerIds[turn] : kSampleBannerId;
    bannerInc = turn + 1 >= count ? 0 : turn + 1;
    return id;
}

// The banner is named by identity only: a banner that no placement holds
// any more changes nothing.
void AdmobAdManager::ListenToAdEvents(BannerView& _view) {
    const BannerView* identity = &_view;
    _view.onLoaded = [this, identity] { ChangeBannerBools(identity, true); };
    _view.onLoadFailed = [this, identity](const AdError&) { ChangeBannerBools(identity, false); };
}

void AdmobAdManager::ChangeBannerBools(const BannerView* _view, bool state) {
    for (BannerPlacement placement : Placements()) {
        if (placement.view.get() != _view) continue;
        placement.loaded = state;
        placement.showing = state;
        return;
    }
}

// ---- time scale --------------------------------------------------------------------

void AdmobAdManager::SaveTimeScale() {
    if (!timeScaleFrozen_) currentTimeScale = engine().time.timeScale;
}

void AdmobAdManager::RestoreTimeScale() {
    engine().time.timeScale = currentTimeScale;
    timeScaleFrozen_ = false;
}

void AdmobAdManager::FreezeTimeScale() {
    engine().time.timeScale = 0;
    timeScaleFrozen_ = true;
}

// ---- interstitial ------------------------------------------------------------------

void AdmobAdManager::ShowAdmobInterstitialAd() {
    if (stopShowingAds) return;
    StartSequence(showInstersitialAd());
}

Sequence AdmobAdManager::showInstersitialAd() {
    SaveTimeScale();
    if (showLoadingAdsPanel) {
        FreezeTimeScale();
        co_await WaitRealtime(kLoadingFreezeRealSeconds);
    }
    // When shown, the time scale stays as it is until the ad's closed or
    // failed-to-show handler restores it.
    if (CanShow(_interstitialAd)) {
        sdk_.Show(_interstitialAd);
        co_return;
    }
    RestoreTimeScale();
    LoadInterstitialAd();
    wentToBackground = false;
}

void AdmobAdManager::RegisterReloadHandler(FullScreenAd& interstitialAd) {
    interstitialAd.onOpened = [this] {
        isLoadingIntersitialAd = false;
        wentToBackground = false;
        engine().log.Info("Intersitial ad opened");
    };
    interstitialAd.onClosed = [this] {
        isLoadingIntersitialAd = false;
        RestoreTimeScale();
        wentToBackground = false;
        LoadInterstitialAd();
        engine().log.Info("intersitial ad closed");
    };
    interstitialAd.onFailedToShow = [this](const AdError&) {
        isLoadingIntersitialAd = false;
        RestoreTimeScale();
        wentToBackground = false;
        engine().log.Info("fail To load");
        LoadInterstitialAd();
        engine().log.Info("intersitial ad fail to load");
    };
}

// ---- app-open ----------------------------------------------------------------------

void AdmobAdManager::OnApplicationPause(bool pause) {
    if (stopShowingAds || !showAppOpenAd) return;
    if (pause) {
        wentToBackground = true;
        return;
    }
    CancelInvoke("DelayInAppOpen");
    Invoke("DelayInAppOpen", kAppOpenCheckDelaySeconds);
}

void AdmobAdManager::DelayInAppOpen() {
    if (wentToBackground) showAdmobAppOpenAd();
}

void AdmobAdManager::showAdmobAppOpenAd() {
    if (stopShowingAds) return;
    if (CanShow(appOpenAd)) {
        sdk_.Show(appOpenAd);
        return;
    }
    LoadAppOpenAd();
    engine().log.Info("App open ad is not ready yet.");
}

bool AdmobAdManager::IsAdAvailable() const { return CanShow(appOpenAd); }

void AdmobAdManager::RegisterAppOpenHandler(FullScreenAd& ad) {
    ad.onFailedToShow = [this](const AdError& error) {
        LoadAppOpenAd();
        engine().log.Info("App open ad failed to open full screen content with error : " + error.ToString());
    };
}

// ---- rewarded interstitial ---------------------------------------------------------

void AdmobAdManager::ShowRewardedInterstitialAd(RewardCallback rewards) {
    SaveTimeScale();
    if (CanShow(_rewardedInterstitialAd)) {
        sdk_.ShowRewarded(_rewardedInterstitialAd, [this, rewards](const Reward& reward) {
            engine().log.Info("Rewarded interstitial ad rewarded the user. " + RewardText(reward));
            isLoadedRewardedIntersitialAd = false;
            StartSequence(RewardDely(rewards));
            RestoreTimeScale();
        });
        return;
    }
    ++retryAttemptRewarded;
    RestoreTimeScale();
    wentToBackground = false;
    Invoke("LoadRewardedInterstitialAd", kRewardedInterstitialRetrySeconds);
}

void AdmobAdManager::RegisterRewardedInterstitialHandlers(FullScreenAd& ad) {
    ad.onPaid = [this](const AdValue& value) {
        wentToBackground = false;
        engine().log.Info("Rewarded interstitial ad paid " + PaidText(value));
    };
    ad.onImpressionRecorded = [this] {
        RestoreTimeScale();
        wentToBackground = false;
        engine().log.Info("Rewarded interstitial ad recorded an impression.");
    };
    ad.onClicked = [this] { engine().log.Info("Rewarded interstitial ad was clicked."); };
    ad.onOpened = [this] {
        wentToBackground = false;
        engine().log.Info("Rewarded interstitial ad full screen content opened.");
    };
    ad.onClosed = [this] {
        RestoreTimeScale();
        wentToBackground = false;
        engine().log.Info("Rewarded interstitial ad full screen content closed.");
        isLoadedRewardedIntersitialAd = false;
    };
    ad.onFailedToShow = [this](const AdError& error) {
        RestoreTimeScale();
        wentToBackground = false;
        isLoadingRewardedINtersitialAd = false;
        engine().log.Error("Rewarded interstitial ad failed to open full screen content with error : " +
                           error.ToString());
    };
}

// ---- rewarded ----------------------------------------------------------------------

void AdmobAdManager::ShowRewardedVideoAd(RewardCallback rewards) {
    if (stopShowingAds || !wantToShowVideoAd) return;
    SaveTimeScale();
    if (CanShow(_rewardedAd)) {
        sdk_.ShowRewarded(_rewardedAd, [this, rewards](const Reward& reward) {
            StartSequence(RewardDely(rewards));
            RestoreTimeScale();
            engine().log.Info("Rewarded ad rewarded the user. " + RewardText(reward));
        });
        return;
    }
    RestoreTimeScale();
    wentToBackground = false;
}

void AdmobAdManager::RegisterVideoAdEventHandlers(FullScreenAd& ad) {
    ad.onPaid = [this](const AdValue& value) { engine().log.Info("Rewarded ad paid " + PaidText(value)); };
    ad.onImpressionRecorded = [this] { engine().log.Info("Rewarded ad recorded an impression."); };
    ad.onClicked = [this] { engine().log.Info("Rewarded ad was clicked."); };
    ad.onOpened = [this] { engine().log.Info("Rewarded ad full screen content opened."); };
    ad.onClosed = [this] {
        RestoreTimeScale();
        wentToBackground = false;
        engine().log.Info("Rewarded ad full screen content closed.");
        LoadRewardedAd();
    };
    ad.onFailedToShow = [this](const AdError& error) {
        RestoreTimeScale();
        wentToBackground = false;
        engine().log.Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
        LoadRewardedAd();
    };
}

// ---- choice, reward delay, no-net panel ---------------------------------------------

void AdmobAdManager::Show_RewardedVideoAd_RewardedIntersitialAd(RewardCallback action) {
    if (CanShow(_rewardedAd)) {
        ShowRewardedVideoAd(std::move(action));
        return;
    }
    if (CanShow(_rewardedInterstitialAd)) {
        ShowRewardedInterstitialAd(std::move(action));
        return;
    }
    StartSequence(NoNetPanelDely());
}

Sequence AdmobAdManager::RewardDely(RewardCallback action) {
    co_await Wait(kRewardDelaySeconds);
    if (action) action();
}

// Overlapping runs are not merged: each hides the panel at its own end.
Sequence AdmobAdManager::NoNetPanelDely() {
    if (Alive(NoNetPanel)) NoNetPanel->SetActive(true);
    co_await Wait(kNoNetPanelSeconds);
    if (Alive(NoNetPanel)) NoNetPanel->SetActive(false);
}

// ---- description -------------------------------------------------------------------

const TypeInfo& AdmobAdManager::describe() {
    using M = AdmobAdManager;
    static const TypeInfo info = TypeBuilder<M>("AdmobAdManager")
        .Field("ShowTestAds", &M::ShowTestAds)
        .Field("showLoadingAdsPanel", &M::showLoadingAdsPanel)
        .Field("stopShowingAds", &M::stopShowingAds)
        .Field("interstitialAdID", &M::interstitialAdID)
        .Static("rewardState", &M::rewardState)
        .Field("RewardeInterstitialAdID", &M::RewardeInterstitialAdID)
        .Field("wantToShowRewardedInterstitialAd", &M::wantToShowRewardedInterstitialAd)
        .Computed("_rewardedInterstitialAd", [](M& m) { return AdUnitOf(m._rewardedInterstitialAd); })
        .Computed("_rewardedAd", [](M& m) { return AdUnitOf(m._rewardedAd); })
        .Field("rewardedVideoID", &M::rewardedVideoID)
        .Field("wantToShowVideoAd", &M::wantToShowVideoAd)
        .Field("appOpenAdID", &M::appOpenAdID)
        .Field("showAppOpenAd", &M::showAppOpenAd)
        .Computed("appOpenAd", [](M& m) { return AdUnitOf(m.appOpenAd); })
        .Static("instance", &M::instance)
        .Computed("bannerViewTopLeft", [](M& m) { return AdUnitOf(m.bannerViewTopLeft); })
        .Computed("bannerViewTopRight", [](M& m) { return AdUnitOf(m.bannerViewTopRight); })
        .Computed("bannerViewRectangleBottomLeft", [](M& m) { return AdUnitOf(m.bannerViewRectangleBottomLeft); })
        .Computed("bannerViewFullAdaptiveTop", [](M& m) { return AdUnitOf(m.bannerViewFullAdaptiveTop); })
        .Computed("bannerViewCustomWidthAdaptiveTop",
                  [](M& m) { return AdUnitOf(m.bannerViewCustomWidthAdaptiveTop); })
        .Computed("bannerViewSmartTop", [](M& m) { return AdUnitOf(m.bannerViewSmartTop); })
        .Field("bannerViewTopLeftLoaded", &M::bannerViewTopLeftLoaded)
        .Field("bannerViewTopRightLoaded", &M::bannerViewTopRightLoaded)
        .Field("bannerViewRectangleBottomLeftLoaded", &M::bannerViewRectangleBottomLeftLoaded)
        .Field("bannerViewFullAdaptiveTopLoaded", &M::bannerViewFullAdaptiveTopLoaded)
        .Field("bannerViewCustomWidthAdaptiveTopLoaded", &M::bannerViewCustomWidthAdaptiveTopLoaded)
        .Field("bannerViewSmartTopLoaded", &M::bannerViewSmartTopLoaded)
        .Field("bannerViewTopLeftShowing", &M::bannerViewTopLeftShowing)
        .Field("bannerViewTopRightShowing", &M::bannerViewTopRightShowing)
        .Field("bannerViewRectangleBottomLeftShowing", &M::bannerViewRectangleBottomLeftShowing)
        .Field("bannerViewFullAdaptiveTopShowing", &M::bannerViewFullAdaptiveTopShowing)
        .Field("bannerViewCustomWidthAdaptiveTopShowing", &M::bannerViewCustomWidthAdaptiveTopShowing)
        .Field("bannerViewSmartTopShowing", &M::bannerViewSmartTopShowing)
        .Field("admobBannerIds", &M::admobBannerIds)
        .Field("isAdAlreadyShowing", &M::isAdAlreadyShowing)
        .Field("bannerInc", &M::bannerInc)
        .Computed("_interstitialAd", [](M& m) { return AdUnitOf(m._interstitialAd); })
        .Field("isLoadingIntersitialAd", &M::isLoadingIntersitialAd)
        .Field("currentTimeScale", &M::currentTimeScale)
        .Field("wentToBackground", &M::wentToBackground)
        .Field("isLoadingRewardedINtersitialAd", &M::isLoadingRewardedINtersitialAd)
        .Field("isLoadedRewardedIntersitialAd", &M::isLoadedRewardedIntersitialAd)
        .Field("retryAttemptRewarded", &M::retryAttemptRewarded)
        .Field("NoNetPanel", &M::NoNetPanel)
        .Computed("IsAdAvailable", [](M& m) { return m.IsAdAvailable(); })
        .Op("InitAds", &M::InitAds)
        .Op("LoadInterstitialAd", &M::LoadInterstitialAd)
        .Op("LoadAppOpenAd", &M::LoadAppOpenAd)
        .Op("LoadRewardedInterstitialAd", &M::LoadRewardedInterstitialAd)
        .Op("LoadRewardedAd", &M::LoadRewardedAd)
        .Op("ShowAdMobBannerTopLeft", &M::ShowAdMobBannerTopLeft)
        .Op("ShowAdMobBannerTopRight", &M::ShowAdMobBannerTopRight)
        .Op("ShowAdMobRectangleBannerBottomLeft", &M::ShowAdMobRectangleBannerBottomLeft)
        .Op("ShowAdmobAdpativeBannerTop", &M::ShowAdmobAdpativeBannerTop)
        .Op("ShowAdmobAdpativeBannerTopCustomWidth", &M::ShowAdmobAdpativeBannerTopCustomWidth)
        .Op("ShowAdmobSmartBannerTop", &M::ShowAdmobSmartBannerTop)
        .Op("HideAdmobBottomLeftBanner", &M::HideAdmobBottomLeftBanner)
        .Op("HideAdmobTopLeftBanner", &M::HideAdmobTopLeftBanner)
        .Op("HideAdmobTopRightBanner", &M::HideAdmobTopRightBanner)
        .Op("HideAdmobTopBanner", &M::HideAdmobTopBanner)
        .Op("HideAllAdmobBanners", &M::HideAllAdmobBanners)
        .Op("ShowAdmobInterstitialAd", &M::ShowAdmobInterstitialAd)
        .Op("showAdmobAppOpenAd", &M::showAdmobAppOpenAd)
        .Op("DelayInAppOpen", &M::DelayInAppOpen)
        .Op("OnInitializationComp", &M::OnInitializationComp)
        .Op("CheckForAdIds", &M::CheckForAdIds)
        .Build();
    return info;
}

}  // namespace brenko
