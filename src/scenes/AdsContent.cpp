/*
 * Carries the ad settings from the data file to the ad manager in two stages. Read fills a plain
 * AdsContent from the parsed file, and ApplyTo later copies its values onto a manager, so reading
 * needs no manager to exist. A new setting must be added to the struct, to Read and to ApplyTo.
 */
#include "scenes/AdsContent.h"

#include "ads/AdmobAdManager.h"
#include "content/Content.h"

namespace brenko {

AdsContent AdsContent::Load() { return Content::Load("ads.json").ReadAll(Read); }

AdsContent AdsContent::Read(const Content& file) {
    ContentEntry manager = file.root()["adManager"];
    AdsContent content;
    content.ShowTestAds = manager.Bool("ShowTestAds");
    content.showLoadingAdsPanel = manager.Bool("showLoadingAdsPanel");
    content.stopShowingAds = manager.Bool("stopShowingAds");
    content.interstitialAdID = manager.String("interstitialAdID");
    content.RewardeInterstitialAdID = manager.String("RewardeInterstitialAdID");
    content.wantToShowRewardedInterstitialAd = manager.Bool("wantToShowRewardedInterstitialAd");
    content.rewardedVideoID = manager.String("rewardedVideoID");
    content.wantToShowVideoAd = manager.Bool("wantToShowVideoAd");
    content.appOpenAdID = manager.String("appOpenAdID");
    content.showAppOpenAd = manager.Bool("showAppOpenAd");
    // Each banner is an object with an "id"; the ids keep the order of the file.
    for (const ContentEntry& banner : manager.List("admobBannerIds"))
        content.admobBannerIds.push_back(banner.String("id"));
    content.noNetPanelText = manager["noNetPanel"].String("text");
    return content;
}

// Overwrites the manager's values and replaces its whole banner list. noNetPanelText is not passed
// on here; it stays in this struct for whoever holds it.
void AdsContent::ApplyTo(AdmobAdManager& manager) const {
    manager.ShowTestAds = ShowTestAds;
    manager.showLoadingAdsPanel = showLoadingAdsPanel;
    manager.stopShowingAds = stopShowingAds;
    manager.interstitialAdID = interstitialAdID;
    manager.RewardeInterstitialAdID = RewardeInterstitialAdID;
    manager.wantToShowRewardedInterstitialAd = wantToShowRewardedInterstitialAd;
    manager.rewardedVideoID = rewardedVideoID;
    manager.wantToShowVideoAd = wantToShowVideoAd;
    manager.appOpenAdID = appOpenAdID;
    manager.showAppOpenAd = showAppOpenAd;
    manager.admobBannerIds = admobBannerIds;
}

}  // namespace brenko
