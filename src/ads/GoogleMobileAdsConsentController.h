#pragma once

#include <optional>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/engine/core/Described.h"

namespace brenko {

// Gathers the player's consent for ads when it first runs: asks the ads SDK
// to update the consent information and then to show the consent form if
// one is required. Failures go only to the log; the ad manager loads and
// shows ads whatever the outcome. The flow runs once per component, with no
// retry.
//
// The app hands the SDK over at construction. The SDK's answers reach the
// component on the main loop.
class GoogleMobileAdsConsentController : public Described<GoogleMobileAdsConsentController> {
public:
    explicit GoogleMobileAdsConsentController(AdsSdk& sdk) : sdk_(sdk) {}

    void Start() override;
    void FuncStart();

    static const TypeInfo& describe();

private:
    void OnConsentInfoUpdated(const std::optional<AdError>& error);
    void OnConsentFormDismissed(const std::optional<AdError>& formError);

    AdsSdk& sdk_;
};

}  // namespace brenko
