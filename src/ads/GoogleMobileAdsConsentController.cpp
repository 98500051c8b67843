/*
 * Runs the consent flow as a chain of callbacks: Start calls FuncStart, the answer to the update
 * leads to the form, and the answer to the form ends the flow. An error at either step is logged
 * and stops the chain there. The callbacks capture the component, so it must outlive the SDK's
 * answers.
 */
#include "ads/GoogleMobileAdsConsentController.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"

namespace brenko {

void GoogleMobileAdsConsentController::Start() { FuncStart(); }

void GoogleMobileAdsConsentController::FuncStart() {
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    sdk_.UpdateConsentInfo(parameters, [this](std::optional<AdError> error) { OnConsentInfoUpdated(error); });
}

void GoogleMobileAdsConsentController::OnConsentInfoUpdated(const std::optional<AdError>& error) {
    if (error) {
        engine().log.Error(error->ToString());
        return;
    }
    // Reached only after an update without error, since the form depends on that information.
    sdk_.LoadAndShowConsentFormIfRequired(
        [this](std::optional<AdError> formError) { OnConsentFormDismissed(formError); });
}

// Logged whether a form was shown or none was needed.
void GoogleMobileAdsConsentController::OnConsentFormDismissed(const std::optional<AdError>& formError) {
    engine().log.Info("Consent form Required");
    if (formError) {
        engine().log.Error(formError->ToString());
        return;
    }
    // The answer is not used: the ad manager requests ads whatever it says.
    static_cast<void>(sdk_.CanRequestAds());
}

const TypeInfo& GoogleMobileAdsConsentController::describe() {
    // Built on the first call and shared by later ones.
    static const TypeInfo info = TypeBuilder<GoogleMobileAdsConsentController>("GoogleMobileAdsConsentController")
        .Op("FuncStart", &GoogleMobileAdsConsentController::FuncStart)
        .Build();
    return info;
}

}  // namespace brenko
