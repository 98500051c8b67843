// The banner placements of the ad manager.

#include "ads/AdmobAdManager.h"

namespace brenko {

namespace {

// The SDK's public sample banner unit, used when no real id is set.
const std::string kSampleBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr int kCustomBannerWidth = 500;

}  // namespace

void AdmobAdManager::CheckForAdIds() {
    if (!admobBannerIds.empty() && admobBannerIds[0].empty()) admobBannerIds[0] = kSampleBannerId;
}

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

}  // namespace brenko
