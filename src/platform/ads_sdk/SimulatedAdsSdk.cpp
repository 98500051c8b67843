/*
 * Plays the ads SDK without a network: calls change local state at once, and the callbacks they
 * cause are handed to the delivery object to run later. Answer is the one gate to that delivery,
 * and AnswerFromNetwork adds latency and chaos before it. A full-screen ad goes from
 * LoadFullScreen to CreateAd, is used up by ShowFullScreen, sits in onScreen_, and leaves through
 * EndShow. Banners live in a list of records looked up by address. Advance must be called with the
 * current real time, since both the deliveries and the shown ad's remaining seconds depend on it.
 */
#include "platform/ads_sdk/SimulatedAdsSdk.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/ads_sdk/DeterministicAnswerDelivery.h"
#include "platform/ads_sdk/ThreadedAnswerDelivery.h"

namespace brenko {

namespace {

const Reward kReward{"Reward", 10.0};
// In millionths, so 1250 is 0.00125 of a dollar.
const AdValue kPaidValue{1250, "USD"};

AdError NoFill() { return {"No fill."}; }

// Calls a copy, so that a handler may reassign the event it is called from.
template <typename Event, typename... Args>
void Raise(const Event& event, const Args&... args) {
    // Calling an empty std::function would throw, so an event left unset ends here.
    if (!event) return;
    Event handler = event;
    handler(args...);
}

std::unique_ptr<AnswerDelivery> MakeDelivery(MainLoopQueue& mainLoop, SimulatedAdsSdk::Delivery delivery) {
    switch (delivery) {
        case SimulatedAdsSdk::Delivery::Deterministic:
            return std::make_unique<DeterministicAnswerDelivery>(mainLoop);
        case SimulatedAdsSdk::Delivery::Paced:
            return std::make_unique<ThreadedAnswerDelivery>(mainLoop, ThreadedAnswerDelivery::Clock::EngineReal);
        // Threaded leaves the switch for the return below, which also gives every path a delivery.
        case SimulatedAdsSdk::Delivery::Threaded:
            break;
    }
    return std::make_unique<ThreadedAnswerDelivery>(mainLoop);
}

}  // namespace

SimulatedAdsSdk::SimulatedAdsSdk(MainLoopQueue& mainLoop, Delivery delivery, std::optional<uint64_t> chaosSeed)
    : delivery_(MakeDelivery(mainLoop, delivery)) {
    // Every kind fills until SetFill switches it off.
    fill_.fill(true);
    if (chaosSeed) chaos_.emplace(*chaosSeed);
}

SimulatedAdsSdk::~SimulatedAdsSdk() = default;

void SimulatedAdsSdk::Answer(double delaySeconds, std::function<void()> answer) {
    // The weak token lets an answer that outlives this object drop itself; the answers capture
    // `this` and would otherwise touch a destroyed SDK.
    delivery_->Deliver(delaySeconds, [alive = std::weak_ptr<bool>(alive_), answer = std::move(answer)] {
        if (alive.expired()) return;
        answer();
    });
}

void SimulatedAdsSdk::AnswerFromNetwork(std::function<void()> answer) {
    // With a latency of 0.5 and a long chaos delay, the answer is due anywhere from 0.5 to just
    // under 8.5 seconds later.
    const double extra = chaos_ ? chaos_->ExtraDelaySeconds() : 0.0;
    Answer(latencySeconds_ + extra, std::move(answer));
}

// Decided when the load is asked for.
bool SimulatedAdsSdk::Fills(AdKind kind) {
    const bool fill = fill_[AdKindIndex(kind)];
    // The chaos draw is made even when the fill is switched off, so flipping a switch does not
    // shift the random decisions that follow.
    if (chaos_ && chaos_->FailsLoad()) return false;
    return fill;
}

void SimulatedAdsSdk::Initialize(InitializationCallback onComplete) {
    AnswerFromNetwork([onComplete = std::move(onComplete)] { Raise(onComplete); });
}

// ---- Full-screen ads -------------------------------------------------------

void SimulatedAdsSdk::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    LoadFullScreen(AdKind::Interstitial, adUnitId, std::move(onLoaded));
}

void SimulatedAdsSdk::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    LoadFullScreen(AdKind::AppOpen, adUnitId, std::move(onLoaded));
}

void SimulatedAdsSdk::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    LoadFullScreen(AdKind::Rewarded, adUnitId, std::move(onLoaded));
}

void SimulatedAdsSdk::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                                 LoadCallback onLoaded) {
    LoadFullScreen(AdKind::RewardedInterstitial, adUnitId, std::move(onLoaded));
}

void SimulatedAdsSdk::LoadFullScreen(AdKind kind, const std::string& adUnitId, LoadCallback onLoaded) {
    // Counts requests, so loads that end in no fill are included.
    ++loadCounts_[AdKindIndex(kind)];
    if (!Fills(kind)) {
        AnswerFromNetwork([onLoaded = std::move(onLoaded)] { Raise(onLoaded, nullptr, NoFill()); });
        return;
    }
    // The ad is made when the answer runs, not when it is asked for, so response numbers follow
    // the order of arrival.
    AnswerFromNetwork([this, kind, adUnitId, onLoaded = std::move(onLoaded)] {
        Raise(onLoaded, CreateAd(kind, adUnitId), std::nullopt);
    });
}

std::shared_ptr<FullScreenAd> SimulatedAdsSdk::CreateAd(AdKind kind, const std::string& adUnitId) {
    auto ad = std::make_shared<FullScreenAd>(kind, adUnitId);
    const ResponseInfo info{"simulated-" + std::to_string(nextResponseId_++)};
    // The ad's address is its key: Destroy, CanShowAd and GetResponseInfo must be given the very
    // object handed out here, not a look-alike with the same unit.
    loadedAds_.emplace(ad.get(), LoadedAd{ad, info});
    return ad;
}

std::optional<ResponseInfo> SimulatedAdsSdk::GetResponseInfo(const FullScreenAd& ad) const {
    const auto it = loadedAds_.find(&ad);
    if (it == loadedAds_.end()) return std::nullopt;
    return it->second.responseInfo;
}

bool SimulatedAdsSdk::CanShowAd(const FullScreenAd& ad) const {
    const auto it = loadedAds_.find(&ad);
    return it != loadedAds_.end() && !it->second.used;
}

void SimulatedAdsSdk::Show(const std::shared_ptr<FullScreenAd>& ad) { ShowFullScreen(ad, nullptr); }

void SimulatedAdsSdk::ShowRewarded(const std::shared_ptr<FullScreenAd>& ad, RewardHandler onReward) {
    ShowFullScreen(ad, std::move(onReward));
}

void SimulatedAdsSdk::ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad, RewardHandler onReward) {
    if (!ad) return;
    // The failure has to be worked out before UseUp marks the ad, or every show would be refused
    // as already shown. A refused show still uses the ad up.
    const auto failure = ShowFailure(*ad);
    UseUp(*ad);
    if (failure) {
        Answer(0.0, [ad, error = *failure] { Raise(ad->onFailedToShow, error); });
        return;
    }
    // The screen is taken at once, though the opened event comes later, so a second show in the
    // same frame is refused.
    onScreen_ = OnScreenAd{ad, std::move(onReward), realNow_};
    // One answer raises all the opening events, which keeps their order fixed and lets nothing
    // come between them.
    Answer(0.0, [ad] {
        Raise(ad->onOpened);
        Raise(ad->onImpressionRecorded);
        if (IsRewardedKind(ad->Kind())) Raise(ad->onPaid, kPaidValue);
    });
}

// Finds the first reason to refuse a show, or none. The chaos draw stands last, so shows refused
// for another reason consume no random number.
std::optional<AdError> SimulatedAdsSdk::ShowFailure(const FullScreenAd& ad) {
    const auto it = loadedAds_.find(&ad);
    if (it == loadedAds_.end()) return AdError{"The ad has been destroyed."};
    if (it->second.used) return AdError{"The ad has already been shown."};
    if (onScreen_) return AdError{"Another full screen ad is already showing."};
    if (failShow_[AdKindIndex(ad.Kind())]) return AdError{"The ad failed to show full screen content."};
    if (chaos_ && chaos_->FailsShow()) return AdError{"The ad failed to show full screen content."};
    return std::nullopt;
}

void SimulatedAdsSdk::UseUp(const FullScreenAd& ad) {
    const auto it = loadedAds_.find(&ad);
    if (it != loadedAds_.end()) it->second.used = true;
}

// Only the loaded record goes. An ad on screen is held separately by onScreen_, so it can still be
// clicked and closed with its events.
void SimulatedAdsSdk::Destroy(const FullScreenAd& ad) { loadedAds_.erase(&ad); }

bool SimulatedAdsSdk::Watch() { return EndShow(true); }

bool SimulatedAdsSdk::Close() { return EndShow(false); }

// Ends the ad on screen, if there is one, and queues its last events. The screen is free at once,
// so another ad may be shown before the closed event has been delivered.
bool SimulatedAdsSdk::EndShow(bool watched) {
    if (!onScreen_) return false;
    OnScreenAd ended = std::move(*onScreen_);
    onScreen_.reset();
    Answer(0.0, [ended = std::move(ended), watched] {
        // The reward comes before closed. Ads started through Show carry a null handler, which
        // Raise skips even when they were watched.
        if (watched) Raise(ended.onReward, kReward);
        Raise(ended.ad->onClosed);
    });
    return true;
}

// Lets the playing time decide the ending, whereas Watch and Close force one. The state is read
// before EndShow, which clears it.
SimulatedAdsSdk::Ending SimulatedAdsSdk::TapClose() {
    auto shown = Showing();
    if (!shown) return Ending::None;
    bool watched = shown->remainingSeconds <= 0;
    EndShow(watched);
    return watched ? Ending::Watched : Ending::Closed;
}

bool SimulatedAdsSdk::Click() {
    if (!onScreen_) return false;
    // The answer holds the ad itself, so the click still arrives if the ad leaves the screen
    // first.
    Answer(0.0, [ad = onScreen_->ad] { Raise(ad->onClicked); });
    return true;
}

std::optional<SimulatedAdsSdk::ShownAd> SimulatedAdsSdk::Showing() const {
    if (!onScreen_) return std::nullopt;
    // An ad shown at 100 and asked about at 104 has played 4 seconds; the remainder stops at zero
    // however long it stays up.
    double played = realNow_ - onScreen_->sinceRealSeconds;
    return ShownAd{onScreen_->ad->Kind(), onScreen_->sinceRealSeconds, std::max(0.0, kAdSeconds - played)};
}

// ---- Banners ---------------------------------------------------------------

std::shared_ptr<BannerView> SimulatedAdsSdk::NewBanner(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) {
    auto view = std::make_shared<BannerView>(adUnitId, size, position);
    banners_.push_back(BannerRecord{view});
    return view;
}

void SimulatedAdsSdk::LoadBanner(const std::shared_ptr<BannerView>& banner, const AdRequest&) {
    if (!banner) return;
    ++loadCounts_[AdKindIndex(AdKind::Banner)];
    // The outcome is fixed now, so a later SetFill does not change a load already under way.
    const bool fill = Fills(AdKind::Banner);
    // Holding the banner keeps the view alive until the answer runs, even if it is destroyed
    // meanwhile.
    AnswerFromNetwork([this, banner, fill] { AnswerBannerLoad(*banner, fill); });
}

void SimulatedAdsSdk::AnswerBannerLoad(const BannerView& view, bool fill) {
    BannerRecord* banner = FindBanner(view);
    // A banner destroyed while its load was under way has no record left, so neither event is
    // raised.
    if (!banner) return;
    if (!fill) {
        Raise(view.onLoadFailed, NoFill());
        return;
    }
    // Set before the event, so a handler that asks for Banners already sees it loaded. A failed
    // load leaves an earlier ad's flag as it was.
    banner->loaded = true;
    Raise(view.onLoaded);
}

SimulatedAdsSdk::BannerRecord* SimulatedAdsSdk::FindBanner(const BannerView& view) {
    const auto it = std::find_if(banners_.begin(), banners_.end(),
                                 [&view](const BannerRecord& banner) { return banner.view.get() == &view; });
    return it == banners_.end() ? nullptr : &*it;
}

void SimulatedAdsSdk::ShowBanner(const BannerView& banner) { SetBannerVisible(banner, true); }

void SimulatedAdsSdk::HideBanner(const BannerView& banner) { SetBannerVisible(banner, false); }

void SimulatedAdsSdk::SetBannerVisible(const BannerView& view, bool visible) {
    // A banner that has no record is ignored. Visibility is kept apart from loading, so a banner
    // hidden before its ad arrives stays hidden.
    if (BannerRecord* banner = FindBanner(view)) banner->visible = visible;
}

void SimulatedAdsSdk::Destroy(const BannerView& banner) {
    std::erase_if(banners_, [&banner](const BannerRecord& record) { return record.view.get() == &banner; });
}

std::vector<SimulatedAdsSdk::BannerState> SimulatedAdsSdk::Banners() const {
    std::vector<BannerState> states;
    states.reserve(banners_.size());
    for (const BannerRecord& banner : banners_) {
        const BannerView& view = *banner.view;
        states.push_back({view.AdUnitId(), view.Size(), view.Position(), banner.loaded, banner.visible});
    }
    return states;
}

// ---- Consent ---------------------------------------------------------------

void SimulatedAdsSdk::UpdateConsentInfo(const ConsentRequestParameters&, ConsentCallback onUpdated) {
    std::optional<AdError> error;
    // The mode is read at the time of the call; a change before the answer comes has no effect on
    // it. FormFail still updates without error.
    if (consentMode_ == ConsentMode::UpdateFail) error = AdError{"Consent information could not be updated."};
    AnswerFromNetwork([onUpdated = std::move(onUpdated), error] { Raise(onUpdated, error); });
}

void SimulatedAdsSdk::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    switch (consentMode_) {
        case ConsentMode::NotRequired:
            DismissConsentForm(0.0, std::move(onDismissed));
            return;
        case ConsentMode::Required:
            consentFormShowing_ = true;
            // The form stays up for one latency, without any chaos delay, and then dismisses
            // itself.
            DismissConsentForm(latencySeconds_, std::move(onDismissed));
            return;
        case ConsentMode::UpdateFail:
            FailConsentForm({"Consent information has not been updated."}, std::move(onDismissed));
            return;
        case ConsentMode::FormFail:
            FailConsentForm({"The consent form could not be loaded."}, std::move(onDismissed));
            return;
    }
}

void SimulatedAdsSdk::DismissConsentForm(double delaySeconds, ConsentCallback onDismissed) {
    Answer(delaySeconds, [this, onDismissed = std::move(onDismissed)] {
        consentFormShowing_ = false;
        // Permission is granted before the callback runs, so a handler that checks CanRequestAds
        // at once gets true. This happens with or without a form.
        canRequestAds_ = true;
        Raise(onDismissed, std::nullopt);
    });
}

// Reports the error and leaves the permission as it was, so one granted by an earlier dismissal
// still stands.
void SimulatedAdsSdk::FailConsentForm(AdError error, ConsentCallback onDismissed) {
    AnswerFromNetwork([error = std::move(error), onDismissed = std::move(onDismissed)] {
        Raise(onDismissed, error);
    });
}

bool SimulatedAdsSdk::CanRequestAds() const { return canRequestAds_; }

bool SimulatedAdsSdk::IsConsentFormShowing() const { return consentFormShowing_; }

// ---- Engine and controls ---------------------------------------------------

void SimulatedAdsSdk::Advance(double realNow) {
    // Ads shown from now on take this as their starting time, so it moves with the delivery's
    // clock.
    realNow_ = realNow;
    delivery_->Advance(realNow);
}

void SimulatedAdsSdk::SetFill(AdKind kind, bool fill) { fill_[AdKindIndex(kind)] = fill; }

void SimulatedAdsSdk::SetFailShow(AdKind kind, bool failShow) { failShow_[AdKindIndex(kind)] = failShow; }

// Negative values become zero. Answers already handed to the delivery keep the delay they were
// given.
void SimulatedAdsSdk::SetLatency(double realSeconds) { latencySeconds_ = std::max(0.0, realSeconds); }

void SimulatedAdsSdk::SetConsentMode(ConsentMode mode) { consentMode_ = mode; }

int SimulatedAdsSdk::LoadCount(AdKind kind) const { return loadCounts_[AdKindIndex(kind)]; }

}  // namespace brenko
