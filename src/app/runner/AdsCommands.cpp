/*
 * Compiles the `ads` and `consent` lines and the `expect ads.*` checks into actions on the game's
 * simulated ad SDK. Each compiler checks its words and numbers while the script is read and throws
 * ScriptError there, so a misspelt line is refused before anything plays. What depends on the
 * state of the ads, such as whether one is on screen, is tested inside the returned action. The
 * actions capture parsed values by copy, because they run after the arguments are gone.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "platform/ads_sdk/AdKind.h"
#include "platform/ads_sdk/ConsentMode.h"

namespace brenko {

namespace {

// Where each banner placement of the ad manager sits on screen, by the name
// scripts use for it.
struct BannerSpot {
    std::string_view name;
    AdSize size;
    AdPosition position;
};

// Three of the spots share AdPosition::Top and differ only in size, so a banner has to be matched
// by both. The names are listed again in ExpectBanner's message, which must be kept in step with
// this table.
constexpr std::array<BannerSpot, 6> kBannerSpots{{
    {"topleft", AdSize::Banner(), AdPosition::TopLeft},
    {"topright", AdSize::Banner(), AdPosition::TopRight},
    {"bottomleft", AdSize::MediumRectangle(), AdPosition::BottomLeft},
    {"adaptivetop", AdSize::AnchoredAdaptive(AdSize::FullWidth), AdPosition::Top},
    {"customtop", AdSize::AnchoredAdaptive(500), AdPosition::Top},
    {"smarttop", AdSize::SmartBanner(), AdPosition::Top},
}};

// An answer comes at most an hour after its request.
constexpr double kLongestLatency = 3600;

constexpr std::string_view kKinds = "banner, interstitial, appopen, rewarded or rewardedinterstitial";
constexpr std::string_view kFullScreenKinds = "interstitial, appopen, rewarded or rewardedinterstitial";

// `command` serves only the message; it is passed in because the kind stands at a different index
// in each form of line.
AdKind Kind(const Args& args, size_t i, const std::string& command) {
    auto kind = ParseAdKind(args[i]);
    if (!kind) throw ScriptError("`" + command + "`: KIND is " + std::string(kKinds) + ", got \"" + args[i] + "\"");
    return *kind;
}

AdKind FullScreenKind(const Args& args, size_t i, const std::string& command) {
    AdKind kind = Kind(args, i, command);
    // Banner is a valid kind for `fill` and `ads.loads`, so Kind lets it through and it is turned
    // away here, for the commands that deal with full-screen ads.
    if (kind == AdKind::Banner)
        throw ScriptError("`" + command + "`: KIND is " + std::string(kFullScreenKinds) + ", got \"banner\"");
    return kind;
}

// ---- ads ----------------------------------------------------------------------

Action Latency(const Args& args) {
    // The word `latency` is itself argument 0, so the count is 2 and the seconds stand at index 1.
    args.Count(2);
    double seconds = args.Number(1, 0, kLongestLatency);
    return [seconds](ScriptContext& ctx) { ctx.game().ads().SetLatency(seconds); };
}

// `ads watch` and `ads close`: the player's hand on the full-screen ad.
Action EndShow(const Args& args) {
    args.Count(1);
    // Ads sends only `watch` and `close` here, so whatever is not `watch` means close.
    bool watch = args[0] == "watch";
    return [watch](ScriptContext& ctx) {
        SimulatedAdsSdk& ads = ctx.game().ads();
        // A false result from either call is taken to mean that no ad was there to end, and it
        // stops the script: the lines after it were written for a game that had left the ad.
        if (!(watch ? ads.Watch() : ads.Close()))
            ctx.Stop(std::string("ads ") + (watch ? "watch" : "close"), "no full-screen ad on screen");
    };
}

// `ads dismiss`: the player closes whatever full-screen ad is on screen, if
// any; for flows that go on whatever the ad network did.
Action Dismiss(const Args& args) {
    args.Count(1);
    return [](ScriptContext& ctx) {
        SimulatedAdsSdk& ads = ctx.game().ads();
        // Testing Showing first makes this a no-op on an empty screen, where `ads close` would
        // stop the script.
        if (ads.Showing()) ads.Close();
    };
}

Action FailShow(const Args& args) {
    args.Count(3);
    AdKind kind = FullScreenKind(args, 1, "ads failshow");
    bool on = args.OnOff(2);
    return [kind, on](ScriptContext& ctx) { ctx.game().ads().SetFailShow(kind, on); };
}

Action Fill(const Args& args) {
    args.Count(3);
    // The kind comes first in this form, as in `ads rewarded fill off`: kind at 0, the word `fill`
    // at 1, the switch at 2.
    AdKind kind = Kind(args, 0, "ads");
    if (args[1] != "fill") throw ScriptError("`ads " + args[0] + "` takes fill on|off, got \"" + args[1] + "\"");
    bool on = args.OnOff(2);
    return [kind, on](ScriptContext& ctx) { ctx.game().ads().SetFill(kind, on); };
}

Action Ads(const Args& args) {
    args.AtLeast(1);
    const std::string& what = args[0];
    if (what == "latency") return Latency(args);
    if (what == "watch" || what == "close") return EndShow(args);
    if (what == "dismiss") return Dismiss(args);
    if (what == "failshow") return FailShow(args);
    // The kinds are tried after the fixed words. This parse only picks the branch; Fill parses the
    // word again for its value.
    if (ParseAdKind(what)) return Fill(args);
    throw ScriptError("`ads` takes KIND fill on|off, latency SECONDS, watch, close, dismiss or failshow KIND on|off; got \"" +
                      what + "\"");
}

Action Consent(const Args& args) {
    args.Count(1);
    auto mode = ParseConsentMode(args[0]);
    if (!mode)
        throw ScriptError("`consent` takes required, notrequired, updatefail or formfail, got \"" + args[0] + "\"");
    // Captures the mode itself rather than the optional, which has been checked by now.
    return [mode = *mode](ScriptContext& ctx) { ctx.game().ads().SetConsentMode(mode); };
}

// ---- expect ads.* ---------------------------------------------------------------

void NeedEquals(const Args& args, size_t at) {
    // The verb of these lines is `expect`, so args[0] is the subject, such as `ads.loads`, and
    // names the check in the message.
    if (args[at] != "==") throw ScriptError("`expect " + args[0] + "`: expected ==, got \"" + args[at] + "\"");
}

Action ExpectShowing(const Args& args) {
    args.Count(3);
    NeedEquals(args, 1);
    std::string want = args[2];
    // Called only for its exception: a word that is no full-screen kind is refused at reading,
    // instead of becoming an expectation that could not hold. The action compares names as text,
    // so that `none` needs no case of its own.
    if (want != "none") FullScreenKind(args, 2, "expect ads.showing");
    return [want](ScriptContext& ctx) {
        auto shown = ctx.game().ads().Showing();
        std::string got = shown ? std::string(AdKindName(shown->kind)) : "none";
        if (got != want) ctx.Fail("ads.showing == " + want, got);
    };
}

Action ExpectLoads(const Args& args) {
    args.Count(4);
    AdKind kind = Kind(args, 1, "expect ads.loads");
    NeedEquals(args, 2);
    // In `expect ads.loads rewarded == 2` the kind is at 1, `==` at 2 and the count at 3. The
    // upper bound keeps the cast to int in range.
    int count = int(args.WholeNumber(3, 0, std::numeric_limits<int>::max()));
    return [kind, count](ScriptContext& ctx) {
        int loads = ctx.game().ads().LoadCount(kind);
        // The count must match exactly; more loads than expected fail the line just as fewer do.
        if (loads != count)
            ctx.Fail("ads.loads " + std::string(AdKindName(kind)) + " == " + std::to_string(count),
                     std::to_string(loads));
    };
}

// A placement is shown when a banner at its spot is displayed on screen.
bool Displayed(const SimulatedAdsSdk& ads, const BannerSpot& spot) {
    auto banners = ads.Banners();
    // One displayed banner that fits is enough, whatever else is loaded. With no banners at all
    // the result is false, so the placement counts as hidden.
    return std::any_of(banners.begin(), banners.end(), [&spot](const SimulatedAdsSdk::BannerState& banner) {
        return banner.size == spot.size && banner.position == spot.position && banner.IsDisplayed();
    });
}

Action ExpectBanner(const Args& args) {
    args.Count(3);
    auto spot = std::find_if(kBannerSpots.begin(), kBannerSpots.end(),
                             [&args](const BannerSpot& s) { return s.name == args[1]; });
    if (spot == kBannerSpots.end())
        throw ScriptError("`expect ads.banner`: PLACEMENT is topleft, topright, bottomleft, adaptivetop, customtop "
                          "or smarttop, got \"" + args[1] + "\"");
    std::string state = args[2];
    if (state != "shown" && state != "hidden")
        throw ScriptError("`expect ads.banner " + args[1] + "` takes shown or hidden, got \"" + state + "\"");
    // Copies the table entry into the action. Its name is a view of a string literal, which lives
    // as long as the program, so the copy stays valid.
    return [spot = *spot, state](ScriptContext& ctx) {
        std::string got = Displayed(ctx.game().ads(), spot) ? "shown" : "hidden";
        if (got != state) ctx.Fail("ads.banner " + std::string(spot.name) + " " + state, got);
    };
}

}  // namespace

// None of these subjects ends in a dot, so CompileExpect matches them as whole words.
void AddAdsCommands(CommandTable& table) {
    table.Add("ads", Ads);
    table.Add("consent", Consent);
    table.AddExpect("ads.showing", ExpectShowing);
    table.AddExpect("ads.loads", ExpectLoads);
    table.AddExpect("ads.banner", ExpectBanner);
}

}  // namespace brenko
