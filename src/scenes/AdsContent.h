#pragma once

#include <string>
#include <vector>

namespace brenko {

class AdmobAdManager;
class Content;

// The ad manager's editor values as the designer ships them
// (content/ads.json).
struct AdsContent {
    bool ShowTestAds = false;
    bool showLoadingAdsPanel = false;
    bool stopShowingAds = false;
    std::string interstitialAdID;
    std::string RewardeInterstitialAdID;
    bool wantToShowRewardedInterstitialAd = false;
    std::string rewardedVideoID;
    bool wantToShowVideoAd = false;
    std::string appOpenAdID;
    bool showAppOpenAd = false;
    std::vector<std::string> admobBannerIds;
    std::string noNetPanelText;

    // Throws ContentError naming the file and entry when the data is unusable.
    static AdsContent Load();
    // The same from a parsed data file.
    static AdsContent Read(const Content& file);

    void ApplyTo(AdmobAdManager& manager) const;
};

}  // namespace brenko
