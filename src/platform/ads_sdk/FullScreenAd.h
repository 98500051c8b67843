#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/ads_sdk/AdError.h"
#include "platform/ads_sdk/AdKind.h"
#include "platform/ads_sdk/AdValue.h"

namespace brenko {

// A loaded interstitial, app-open, rewarded or rewarded interstitial ad. It
// is a handle: it says which ad it is and carries the events its owner
// assigns; everything else about it is asked of the ads SDK (AdsSdk.h says
// when each event comes). Events left unset are skipped.
class FullScreenAd {
public:
    FullScreenAd(AdKind kind, std::string adUnitId) : kind_(kind), adUnitId_(std::move(adUnitId)) {}
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdKind Kind() const { return kind_; }
    const std::string& AdUnitId() const { return adUnitId_; }

    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void(const AdValue&)> onPaid;

private:
    AdKind kind_;
    std::string adUnitId_;
};

}  // namespace brenko
