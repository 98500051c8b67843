/*
 * Checks the consent flow by running the consent controller alone against the simulated SDK and
 * reading the engine's log. The SDK's consent mode must be set before the controller is created,
 * and the answers then arrive as frames advance. The log is the main evidence, and one test also
 * follows the form on and off the screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "ads/AdsFixture.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "platform/ads_sdk/ConsentMode.h"

namespace brenko {
namespace {

using ::testing::ElementsAreArray;
using Line = std::pair<Log::Level, std::string>;

constexpr Log::Level kInfo = Log::Level::Info;
constexpr Log::Level kError = Log::Level::Error;

class AdsConsent : public AdsFixture {
protected:
    void StartConsent() {
        engine.CreateObject("Consent")->AddComponent<GoogleMobileAdsConsentController>(sdk);
    }

    // Level and text are kept in the order written, so an extra, repeated or misplaced line fails
    // the comparison.
    std::vector<Line> AllLines() const {
        std::vector<Line> all;
        for (const Log::Line& line : engine.log.lines()) all.emplace_back(line.level, line.text);
        return all;
    }
};

struct ConsentCase {
    const char* name;
    ConsentMode mode;
    std::vector<Line> log;
};

class AdsConsentOutcome : public AdsConsent, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsentOutcome, RunsOnceAndReportsOnlyToTheLog) {
    sdk.SetConsentMode(GetParam().mode);
    StartConsent();
    // Long enough for a repeated run to show up as additional lines.
    RunFor(5);
    EXPECT_THAT(AllLines(), ElementsAreArray(GetParam().log));
}

// A failed update ends the flow with one error. A failed form logs its error after the usual
// message, so that case expects two lines.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdsConsentOutcome,
    ::testing::Values(
        ConsentCase{"NotRequired", ConsentMode::NotRequired, {{kInfo, "Consent form Required"}}},
        ConsentCase{"Required", ConsentMode::Required, {{kInfo, "Consent form Required"}}},
        ConsentCase{"UpdateFails", ConsentMode::UpdateFail, {{kError, "Consent information could not be updated."}}},
        ConsentCase{"FormFails", ConsentMode::FormFail,
                    {{kInfo, "Consent form Required"}, {kError, "The consent form could not be loaded."}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsConsent, ARequiredFormIsShownAfterTheUpdateAndDismissedBeforeTheMessage) {
    sdk.SetConsentMode(ConsentMode::Required);
    // With one second of latency the form is up at 1.1 s and gone at 2.1 s, which lets the test
    // look at both moments.
    sdk.SetLatency(1);
    StartConsent();
    RunFor(1.1);
    EXPECT_TRUE(sdk.IsConsentFormShowing());
    EXPECT_EQ(Logged("Consent form Required"), 0);

    RunFor(1);
    EXPECT_FALSE(sdk.IsConsentFormShowing());
    EXPECT_EQ(Logged("Consent form Required"), 1);
    EXPECT_TRUE(sdk.CanRequestAds());
}

}  // namespace
}  // namespace brenko
