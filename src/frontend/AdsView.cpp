/*
 * Paints the simulated ads over the picture and turns a click into a tap on the full-screen ad's
 * close control. Nothing is kept between calls: each frame is drawn from the SDK's own state, and
 * a click reaches that state only through TapClose. Banners go first, then the full-screen ad,
 * then the consent form, so that the later ones cover the earlier. Drawing and clicking share one
 * close rectangle, so both need the same window size.
 */
#include "frontend/AdsView.h"

#include <cmath>
#include <string>

#include "frontend/Layout.h"
#include "frontend/Painter.h"

namespace brenko {

namespace {

const Colour kStrip{250, 250, 240};
const Colour kInk{30, 30, 40};

// A banner has no title of its own and gets the plain "Ad", as would a value outside the enum.
std::string Title(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "Interstitial ad";
        case AdKind::AppOpen: return "App open ad";
        case AdKind::Rewarded: return "Rewarded ad";
        case AdKind::RewardedInterstitial: return "Rewarded interstitial ad";
        case AdKind::Banner: break;
    }
    return "Ad";
}

SDL_FRect BannerRect(AdPosition position, SDL_Point window, float scale) {
    // Banners are 468 by 60 before scaling; in a 1000-wide window at scale 1 a centred one starts
    // at x = (1000 - 468) / 2 = 266.
    float w = 468 * scale, h = 60 * scale, W = float(window.x), H = float(window.y);
    switch (position) {
        case AdPosition::Top: return {(W - w) / 2, 0, w, h};
        case AdPosition::Bottom: return {(W - w) / 2, H - h, w, h};
        case AdPosition::TopLeft: return {0, 0, w, h};
        case AdPosition::TopRight: return {W - w, 0, w, h};
        case AdPosition::BottomLeft: return {0, H - h, w, h};
    }
    return {0, 0, w, h};
}

}  // namespace

bool AdsView::Covers(const SimulatedAdsSdk& ads) { return ads.Showing() || ads.IsConsentFormShowing(); }

SDL_FRect AdsView::CloseControl(SDL_Point window) {
    float s = Layout::Scale(window), size = 64 * s;
    // Set in 20 scaled units from the top right corner: a width of 1280 at scale 1 gives x = 1280
    // - 64 - 20 = 1196.
    return {float(window.x) - size - 20 * s, 20 * s, size, size};
}

SimulatedAdsSdk::Ending AdsView::Click(SimulatedAdsSdk& ads, SDL_FPoint point, SDL_Point window) {
    SDL_FRect close = CloseControl(window);
    // The whole square counts, its corners outside the drawn disc included; a click elsewhere
    // never reaches the SDK.
    if (!SDL_PointInFRect(&point, &close)) return SimulatedAdsSdk::Ending::None;
    return ads.TapClose();
}

void AdsView::Draw(Painter& painter, const SimulatedAdsSdk& ads) const {
    float scale = Layout::Scale(painter.Size());
    DrawBanners(painter, ads, scale);
    if (ads.Showing()) DrawFullScreen(painter, ads, scale);
    if (ads.IsConsentFormShowing()) DrawConsent(painter, scale);
}

void AdsView::DrawBanners(Painter& painter, const SimulatedAdsSdk& ads, float scale) const {
    for (const SimulatedAdsSdk::BannerState& banner : ads.Banners()) {
        if (!banner.IsDisplayed()) continue;
        SDL_FRect r = BannerRect(banner.position, painter.Size(), scale);
        painter.Fill(r, kStrip);
        painter.Outline(r, {200, 160, 40}, 2 * scale);
        painter.Fill({r.x + 6 * scale, r.y + 6 * scale, 36 * scale, 20 * scale}, {240, 180, 30});
        painter.Text("AD", {r.x + 6 * scale, r.y + 6 * scale, 36 * scale, 20 * scale}, kInk, int(14 * scale));
        // Starts clear of the badge and stops 8 units short of the strip's right end: 48 + (468 -
        // 56) = 460 before scaling.
        painter.Text("Sponsored banner", {r.x + 48 * scale, r.y, r.w - 56 * scale, r.h}, kInk, int(22 * scale));
    }
}

void AdsView::DrawFullScreen(Painter& painter, const SimulatedAdsSdk& ads, float scale) const {
    // Showing() must hold an ad here; Draw checks it before the call.
    SimulatedAdsSdk::ShownAd shown = *ads.Showing();
    SDL_Point size = painter.Size();
    float W = float(size.x), H = float(size.y);
    painter.Fill({0, 0, W, H}, {16, 18, 28, 245});
    painter.Fill({W * 0.15f, H * 0.2f, W * 0.7f, H * 0.5f}, {60, 70, 120});
    painter.Text(Title(shown.kind), {0, H * 0.25f, W, 60 * scale}, {255, 255, 255}, int(44 * scale));
    double left = shown.remainingSeconds;
    bool rewarded = IsRewardedKind(shown.kind);
    // Rounded up, so 4.2 seconds left reads "5 s" and the count never shows 0 while time remains;
    // the closing text takes over at zero.
    std::string countdown = left > 0 ? (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(int(std::ceil(left))) + " s"
                                     : (rewarded ? "Reward earned: close to collect" : "Ad finished: close to go on");
    painter.Text(countdown, {0, H * 0.42f, W, 40 * scale}, {255, 220, 120}, int(30 * scale));
    // The filled share of the bar: 0 with all of kAdSeconds left, 1 when none is.
    float t = float(1 - left / SimulatedAdsSdk::kAdSeconds);
    painter.Fill({W * 0.25f, H * 0.58f, W * 0.5f, 10 * scale}, {30, 30, 40});
    painter.Fill({W * 0.25f, H * 0.58f, W * 0.5f * t, 10 * scale}, {255, 200, 60});
    SDL_FRect close = CloseControl(size);
    painter.Disc({close.x + close.w / 2, close.y + close.h / 2}, close.w / 2, {240, 240, 240});
    painter.Text("X", close, kInk, int(34 * scale));
}

void AdsView::DrawConsent(Painter& painter, float scale) const {
    SDL_Point size = painter.Size();
    float W = float(size.x), H = float(size.y);
    painter.Fill({0, 0, W, H}, {0, 0, 0, 150});
    SDL_FRect box{W / 2 - 300 * scale, H / 2 - 140 * scale, 600 * scale, 280 * scale};
    painter.Fill(box, {250, 250, 250});
    painter.Outline(box, kPanelEdge, 3 * scale);
    painter.Text("Your privacy choices", {box.x, box.y + 20 * scale, box.w, 50 * scale}, kInk, int(32 * scale));
    painter.Text("We and our partners use data to show ads.", {box.x, box.y + 90 * scale, box.w, 40 * scale}, kInk,
                 int(22 * scale));
    painter.Text("Saving your choice...", {box.x, box.y + 170 * scale, box.w, 40 * scale}, {90, 90, 100},
                 int(22 * scale));
}

}  // namespace brenko
