// The ad manager's full-screen ads: the interstitial with its freeze, the
// app-open ad on return to the app, the rewarded kinds with their reward
// callback, and the no-net panel.

#include "ads/AdmobAdManager.h"

#include <charconv>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

namespace {

// A real-time length: showInstersitialAd counts it with WaitRealtime, while the reward and panel
// delays below go through Wait.
constexpr double kLoadingFreezeRealSeconds = 2;
constexpr double kRewardDelaySeconds = 0.5;
constexpr double kNoNetPanelSeconds = 2;
constexpr double kAppOpenCheckDelaySeconds = 0.15;
constexpr double kRewardedInterstitialRetrySeconds = 1;

// A reward amount as the log shows it: the shortest text that reads back as
// the same number ("10", "2.5").
std::string AmountText(double amount) {
    // The shortest text of a finite double is at most 24 characters, as in
    // "-2.2250738585072014e-308", so 32 always hold it and only the end pointer is taken from the
    // result.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, amount).ptr;
    return std::string(text, end);
}

std::string RewardText(const Reward& reward) {
    return "Type: " + reward.type + ", amount: " + AmountText(reward.amount) + ".";
}

// The value is logged in micros as it comes, not in whole currency units: 1.5 units read "1500000"
// followed by the currency code.
std::string PaidText(const AdValue& value) {
    return std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

}  // namespace

// ---- interstitial ------------------------------------------------------------------

void AdmobAdManager::ShowAdmobInterstitialAd() {
    if (stopShowingAds) return;
    StartSequence(showInstersitialAd());
}

// SaveTimeScale comes first so that each way out has a scale to return to: the lines at the end
// when there is no ad, or the handlers set in RegisterReloadHandler when one was shown.
Sequence AdmobAdManager::showInstersitialAd() {
    SaveTimeScale();
    if (showLoadingAdsPanel) {
        FreezeTimeScale();
        // The wait counts real time so that the freeze just set cannot hold it up.
        co_await WaitRealtime(kLoadingFreezeRealSeconds);
    }
    // When shown, the time scale stays as it is until the ad's closed or
    // failed-to-show handler restores it.
    if (CanShow(_interstitialAd)) {
        // CanShow is asked after the freeze, not before it, so an ad that finishes loading during
        // those two seconds is still shown.
        sdk_.Show(_interstitialAd);
        co_return;
    }
    RestoreTimeScale();
    // This call ends without an ad; the load is for a later one.
    LoadInterstitialAd();
    // With the flag down, a DelayInAppOpen that is still pending shows no app-open ad.
    wentToBackground = false;
}

// The handlers capture the manager itself, so it must outlive the ad's events. Both endings,
// closed and failed to show, restore the time scale saved by showInstersitialAd and request the
// next ad; an ending that skipped the restore would leave the game frozen when the loading panel
// is in use.
void AdmobAdManager::RegisterReloadHandler(FullScreenAd& interstitialAd) {
    interstitialAd.onOpened = [this] {
        isLoadingIntersitialAd = false;
        wentToBackground = false;
        engine().log.Info("Intersitial ad opened");
    };
    interstitialAd.onClosed = [this] {
        isLoadingIntersitialAd = false;
        RestoreTimeScale();
        // If showing the ad paused the app, OnApplicationPause raised this flag; clearing it keeps
        // the player from getting an app-open ad straight after the interstitial.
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
    // Drops a check left from an earlier resume, so two resumes within 0.15 seconds lead to one
    // check, timed from the later.
    CancelInvoke("DelayInAppOpen");
    // The short delay gives an ad's closed handler time to clear wentToBackground before
    // DelayInAppOpen reads it. The method is found by its name, so a rename must change this
    // string and the one above.
    Invoke("DelayInAppOpen", kAppOpenCheckDelaySeconds);
}

void AdmobAdManager::DelayInAppOpen() {
    if (wentToBackground) showAdmobAppOpenAd();
}

void AdmobAdManager::showAdmobAppOpenAd() {
    // Tested again because ads may have been stopped during the delay since OnApplicationPause
    // looked.
    if (stopShowingAds) return;
    if (CanShow(appOpenAd)) {
        sdk_.Show(appOpenAd);
        return;
    }
    // This return to the app passes without an ad; the load prepares one for a later return.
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
        // The callback moves into the reward handler, so it runs only if the SDK reports a reward.
        // When no ad can be shown, it is dropped without being called.
        sdk_.ShowRewarded(_rewardedInterstitialAd, [this, rewards = std::move(rewards)](const Reward& reward) {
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
    // The load follows after a fixed second; the attempt count raised above does not lengthen it.
    Invoke("LoadRewardedInterstitialAd", kRewardedInterstitialRetrySeconds);
}

// A single SaveTimeScale can be followed by several restores here, at the impression, at closing
// and from the reward handler, so RestoreTimeScale has to bear repeated calls.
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
    // Either switch ends the call before anything is saved or shown, and the callback is not run.
    if (stopShowingAds || !wantToShowVideoAd) return;
    SaveTimeScale();
    if (CanShow(_rewardedAd)) {
        sdk_.ShowRewarded(_rewardedAd, [this, rewards = std::move(rewards)](const Reward& reward) {
            // The reward itself is given half a second later by RewardDely, whether or not the ad
            // has closed by then.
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
    // Closing without a reward passes through here too, so the time scale is restored even when
    // the reward handler never ran.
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
    // The rewarded ad is preferred and the rewarded interstitial is the fallback. With neither
    // ready, the action is dropped and the player sees the no-net panel instead.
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

// The action is taken by value so that the coroutine keeps its own copy across the wait, even if
// the reward handler it came from is gone by then. An empty callback is allowed and does nothing.
Sequence AdmobAdManager::RewardDely(RewardCallback action) {
    co_await Wait(kRewardDelaySeconds);
    if (action) action();
}

// Overlapping runs are not merged: each hides the panel at its own end.
Sequence AdmobAdManager::NoNetPanelDely() {
    if (NoNetPanel) NoNetPanel->SetActive(true);
    co_await Wait(kNoNetPanelSeconds);
    // The pointer is tested again because the field may have been cleared during the wait.
    if (NoNetPanel) NoNetPanel->SetActive(false);
}

}  // namespace brenko
