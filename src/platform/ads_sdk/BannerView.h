#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/ads_sdk/AdError.h"
#include "platform/ads_sdk/AdPosition.h"
#include "platform/ads_sdk/AdSize.h"

namespace brenko {

// A banner: its ad unit, size and anchor, and the two events of its load.
// A handle like FullScreenAd; showing, hiding and destroying go through the
// ads SDK. Events left unset are skipped.
class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position)
        : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
};

}  // namespace brenko
