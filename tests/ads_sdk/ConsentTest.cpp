/*
 * Walks the simulated SDK's consent flow through four modes, checking how often each callback
 * runs, whether it brings an error, and whether ads may be requested afterwards. The fixture
 * supplies the clock and the queue, so each test asks, steps frames and then looks at the answer.
 * The parameterised test takes its expectations from a row of flags, while the last test raises
 * the latency to look at the form while it is still up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DeterministicSdkFixture.h"

namespace brenko {
namespace {

// One mode with the outcome expected of it. Where updateFails is set the test returns before it
// asks for the form, so the two flags after it go unread.
struct ConsentCase {
    std::string name;
    ConsentMode mode;
    bool updateFails;
    bool formShown;
    // Also settles whether ads may be requested at the end: "formfail" expects an error and
    // CanRequestAds() false.
    bool dismissalFails;
};

class ConsentFlow : public DeterministicSdkFixture, public ::testing::WithParamInterface<ConsentCase> {};

// Runs the flow as the game's consent controller does: update, then the form.
TEST_P(ConsentFlow, AnswersAsItsModeSays) {
    const ConsentCase& consent = GetParam();
    sdk_.SetConsentMode(consent.mode);

    // A count rather than a flag, so that a second answer would show too.
    int updates = 0;
    std::optional<AdError> updateError;
    sdk_.UpdateConsentInfo({}, [&](auto error) {
        ++updates;
        updateError = error;
    });
    Frame();
    ASSERT_EQ(updates, 1);
    EXPECT_EQ(updateError.has_value(), consent.updateFails);
    if (updateError) {
        EXPECT_FALSE(updateError->ToString().empty());
        return;
    }

    int dismissals = 0;
    std::optional<AdError> formError;
    sdk_.LoadAndShowConsentFormIfRequired([&](auto error) {
        ++dismissals;
        formError = error;
    });
    // Looked at before any frame runs: a required form is up as soon as the call returns, though
    // its dismissal comes later.
    EXPECT_EQ(sdk_.IsConsentFormShowing(), consent.formShown);
    Frames(2);

    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(formError.has_value(), consent.dismissalFails);
    if (formError) {
        EXPECT_FALSE(formError->ToString().empty());
    }
    EXPECT_FALSE(sdk_.IsConsentFormShowing());
    EXPECT_EQ(sdk_.CanRequestAds(), !consent.dismissalFails);
}

INSTANTIATE_TEST_SUITE_P(Modes, ConsentFlow,
                         ::testing::Values(ConsentCase{"required", ConsentMode::Required, false, true, false},
                                           ConsentCase{"notrequired", ConsentMode::NotRequired, false, false, false},
                                           ConsentCase{"formfail", ConsentMode::FormFail, false, false, true},
                                           ConsentCase{"updatefail", ConsentMode::UpdateFail, true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DeterministicSdkFixture, ARequiredFormStaysOnScreenUntilTheLatencyHasPassed) {
    sdk_.SetConsentMode(ConsentMode::Required);
    sdk_.SetLatency(1.0);
    bool dismissed = false;

    sdk_.LoadAndShowConsentFormIfRequired([&](auto) { dismissed = true; });
    // 30 frames are 0.5 s, half the latency. The 31 below make 61 frames, about 1.017 s, one more
    // than the exact second so that rounding in the summed clock cannot matter.
    Frames(30);
    EXPECT_TRUE(sdk_.IsConsentFormShowing());
    EXPECT_FALSE(dismissed);
    EXPECT_FALSE(sdk_.CanRequestAds());
    Frames(31);

    EXPECT_FALSE(sdk_.IsConsentFormShowing());
    EXPECT_TRUE(dismissed);
    EXPECT_TRUE(sdk_.CanRequestAds());
}

}  // namespace
}  // namespace brenko
