/*
 * Starts the ads SDK, requests and holds the full-screen ads, saves and restores the game's time
 * scale, and builds the table through which the manager is described by name. Waking leads to the
 * SDK's initialisation, whose callback checks the ids and then requests one ad of each kind. A
 * load settles its unit id, empties its slot and asks the SDK; the answer comes back later to the
 * matching handler, which either stops there or holds the ad and registers its event handlers. The
 * loading flags, the ad slots and the saved time scale are members that these steps share, so the
 * order in which they change matters.
 */
#include "ads/AdmobAdManager.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

std::string AdmobAdManager::rewardState;
Ref<AdmobAdManager> AdmobAdManager::instance;

namespace {

// The SDK's public sample ad units, used when no real id is set.
const std::string kSampleInterstitialId = "ca-app-pub-3940256099942544/1033173712";
const std::string kSampleAppOpenId = "ca-app-pub-3940256099942544/9257395921";
const std::string kSampleRewardedId = "ca-app-pub-3940256099942544/5224354917";
const std::string kSampleRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";

// Goes into the rewarded interstitial request only; the other three loads send a plain request.
const std::string kRewardedInterstitialKeyword = "open-city-missions";

// An ad that arrives together with an error counts as failed, and so does an answer with neither.
bool Loaded(const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>& error) { return ad && !error; }

// Empty when the SDK gave no ad and no error either, so the log line then simply ends after its
// colon.
std::string ErrorText(const std::optional<AdError>& error) { return error ? error->ToString() : ""; }

// A held ad or banner as scripts and dumps see it: its ad unit id, or none.
template <class Handle>
Value AdUnitOf(const std::shared_ptr<Handle>& held) {
    // Read from the held object, not from the manager's id fields, which can change after the ad
    // was requested.
    return held ? Value(held->AdUnitId()) : Value();
}

}  // namespace

// ---- start-up ----------------------------------------------------------------

void AdmobAdManager::Awake() {
    if (!instance) instance = this;
    // The callbacks registered from InitAds onwards capture `this`, so the object has to outlive
    // the scene it woke in.
    engine().DontDestroyOnLoad(gameObject());
    InitAds();
}

// No ad is requested here: the loads wait for the SDK's callback.
void AdmobAdManager::InitAds() {
    sdk_.Initialize([this] {
        engine().log.Info("startInit");
        OnInitializationComp();
    });
}

// The ids are checked before the first load reads them. Each load then applies its own switches,
// so some of these calls may return without a request.
void AdmobAdManager::OnInitializationComp() {
    CheckForAdIds();
    LoadInterstitialAd();
    LoadAppOpenAd();
    LoadRewardedInterstitialAd();
    LoadRewardedAd();
}

// A fresh request by value, so a keyword added for one load cannot leak into another.
AdRequest AdmobAdManager::CreateAdRequest() const { return AdRequest{}; }

// Overwrites the field itself, not a copy. An empty id becomes the sample id and stays so; with
// ShowTestAds set, a real id is replaced too, and clearing the switch later does not bring it
// back.
void AdmobAdManager::ChooseAdUnitId(std::string& adUnitId, const std::string& sampleId) const {
    if (ShowTestAds || adUnitId.empty()) adUnitId = sampleId;
}

// Holding an ad is not enough: the SDK must also agree that it can still be shown. The null test
// comes first because the SDK takes a reference.
bool AdmobAdManager::CanShow(const std::shared_ptr<FullScreenAd>& ad) const { return ad && sdk_.CanShowAd(*ad); }

// Does nothing on an empty slot, so loads call it unconditionally. The SDK destroys the ad while
// the slot still owns it; only then is the pointer released.
void AdmobAdManager::DestroyHeld(std::shared_ptr<FullScreenAd>& held) {
    if (!held) return;
    sdk_.Destroy(*held);
    held.reset();
}

// Loads without an in-flight guard may answer twice: the later ad replaces
// the earlier one, which is destroyed rather than dropped.
void AdmobAdManager::Hold(std::shared_ptr<FullScreenAd>& held, std::shared_ptr<FullScreenAd> ad) {
    // The comparison keeps an ad that is already in the slot from being destroyed and then held
    // again.
    if (held != ad) DestroyHeld(held);
    held = std::move(ad);
}

// ---- loading -------------------------------------------------------------------

void AdmobAdManager::LoadInterstitialAd() {
    // The flag stands for a load in flight and also for a loaded ad still waiting, so either one
    // makes this call a no-op.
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
        // Without this reset the guard in LoadInterstitialAd would turn away every later attempt.
        // Nothing is retried from here.
        isLoadingIntersitialAd = false;
        return;
    }
    auto response = sdk_.GetResponseInfo(*ad);
    engine().log.Info("Interstitial ad loaded with response : " + (response ? response->ToString() : ""));
    Hold(_interstitialAd, ad);
    // Kept set while the loaded ad waits, so that no second load starts.
    isLoadingIntersitialAd = true;
    // Hold received its own copy of the pointer, so `ad` is still valid here.
    RegisterReloadHandler(*ad);
}

// There is no in-flight guard, so two calls in a row send two requests; Hold settles which answer
// is kept.
void AdmobAdManager::LoadAppOpenAd() {
    if (stopShowingAds) return;
    DestroyHeld(appOpenAd);
    ChooseAdUnitId(appOpenAdID, kSampleAppOpenId);
    sdk_.LoadAppOpenAd(appOpenAdID, CreateAdRequest(),
                       [this](auto ad, auto error) { OnAppOpenLoaded(std::move(ad), std::move(error)); });
}

void AdmobAdManager::OnAppOpenLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    // A failure is silent and leaves the slot alone: empty since the request, or holding the ad of
    // an overlapping load that succeeded.
    if (!Loaded(ad, error)) return;
    Hold(appOpenAd, ad);
    RegisterAppOpenHandler(*ad);
}

void AdmobAdManager::LoadRewardedInterstitialAd() {
    // This kind answers to its own switch alone; stopShowingAds does not hold it back.
    if (!wantToShowRewardedInterstitialAd) return;
    ChooseAdUnitId(RewardeInterstitialAdID, kSampleRewardedInterstitialId);
    if (isLoadingRewardedINtersitialAd) return;
    // A loaded ad is kept only while the SDK can still show it. One that no longer can be shown
    // falls through, is destroyed and is replaced.
    if (isLoadedRewardedIntersitialAd && CanShow(_rewardedInterstitialAd)) return;
    isLoadedRewardedIntersitialAd = false;
    DestroyHeld(_rewardedInterstitialAd);
    // The loading and loaded flags go from true/false here to false/true on success or false/false
    // on failure, and are never both true in these steps.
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
        // With both flags cleared, the next call passes both guards and requests again.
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
    // Needs ads not stopped and video ads wanted. Like the app-open load, it has no in-flight
    // guard.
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
        // No flag tracks this load, so there is nothing to reset before the next attempt.
        return;
    }
    auto response = sdk_.GetResponseInfo(*ad);
    engine().log.Info("Rewarded ad loaded with response : " + (response ? response->ToString() : ""));
    Hold(_rewardedAd, ad);
    RegisterVideoAdEventHandlers(*ad);
}

// ---- time scale --------------------------------------------------------------------

void AdmobAdManager::SaveTimeScale() {
    // Example: at scale 1 the first save stores 1 and the freeze sets 0. A second save before the
    // restore is skipped, so the restore still brings back 1 and not 0.
    if (!timeScaleFrozen_) currentTimeScale = engine().time.timeScale;
}

// Needs an earlier save: currentTimeScale starts at 0, so restoring without one would stop game
// time. Clearing the flag lets the next save read the live scale again.
void AdmobAdManager::RestoreTimeScale() {
    engine().time.timeScale = currentTimeScale;
    timeScaleFrozen_ = false;
}

// Does not save the scale itself, so SaveTimeScale has to run first; once the flag is set, a save
// no longer records anything.
void AdmobAdManager::FreezeTimeScale() {
    engine().time.timeScale = 0;
    timeScaleFrozen_ = true;
}

// ---- description -------------------------------------------------------------------

const TypeInfo& AdmobAdManager::describe() {
    using M = AdmobAdManager;
    // Built once, on the first call. The strings are lookup keys: DelayInAppOpen and
    // LoadRewardedInterstitialAd are scheduled by these names, so a renamed method must keep its
    // entry in step with its callers. Ads and banners are computed entries that give a unit id
    // instead of the handle. The show methods that take a reward callback have no entry.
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
