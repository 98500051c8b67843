// A body the step left where it was, with no speed, is passed by until
// something disturbs it; then it moves exactly as if it had been stepped all
// along.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Disturbance {
    const char* name;
    // Runs once between frames, on a body that has already come to rest.
    std::function<void(Engine&, GameObject& holder, Rigidbody&)> act;
    // Whether the body is to leave the ground within a few steps.
    bool lifts;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name in failure
// messages.
void PrintTo(const Disturbance& d, std::ostream* os) { *os << d.name; }

class RestingBodyTest : public ::testing::TestWithParam<Disturbance> {
protected:
    // A body on the ground under a holder, left to come to rest.
    void SetUp() override {
        holder = engine.CreateObject("Holder");
        body = &engine.CreateObject("Body", holder)->AddComponent<Rigidbody>();
        body->transform().SetPosition({3, 0, 4});
        // The disturbance has to meet a body already at rest, so these frames come before the test
        // body.
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    }
    Vec3 Position() const { return body->transform().position(); }

    // GoogleTest builds a fresh fixture for each case, so changed gravity or a moved holder does
    // not reach the next one.
    Engine engine{std::make_unique<MemorySettings>()};
    GameObject* holder = nullptr;
    Rigidbody* body = nullptr;
};

TEST_P(RestingBodyTest, ADisturbedBodyMovesAgain) {
    const Disturbance& d = GetParam();
    Vec3 before = Position();
    d.act(engine, *holder, *body);
    // Taken after the disturbance but before any frame. A body put at y = 9 already passes the
    // height check below, so only the comparison with this position shows that the step moved it
    // again.
    Vec3 placed = Position();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    Vec3 after = Position();
    if (d.lifts) {
        EXPECT_GT(after.y, 0.0f) << "still on the ground";
        EXPECT_FALSE(after == placed) << "left where it was put";
    } else {
        // Exact equality, so even a tiny drift of the undisturbed body fails.
        EXPECT_EQ(after, before);
    }
}

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores. The 500 force over one 1/60 s step amounts to about 8.3 of momentum, the same order
// as the impulse of 5.
INSTANTIATE_TEST_SUITE_P(
    Physics, RestingBodyTest,
    ::testing::Values(
        Disturbance{"Nothing", [](Engine&, GameObject&, Rigidbody&) {}, false},
        Disturbance{"ItsSpeedIsSet", [](Engine&, GameObject&, Rigidbody& b) { b.velocity = {0, 5, 0}; }, true},
        Disturbance{"AForcePushesIt",
                    [](Engine&, GameObject&, Rigidbody& b) { b.AddForce({0, 500, 0}, ForceMode::Force); }, true},
        Disturbance{"AnImpulsePushesIt",
                    [](Engine&, GameObject&, Rigidbody& b) { b.AddForce({0, 5, 0}, ForceMode::Impulse); }, true},
        Disturbance{"ItIsPutHigher", [](Engine&, GameObject&, Rigidbody& b) { b.transform().SetPosition({3, 9, 4}); },
                    true},
        Disturbance{"ItIsMovedThroughThePhysics",
                    [](Engine&, GameObject&, Rigidbody& b) { b.MovePosition({3, 9, 4}); }, true},
        Disturbance{"ItsHolderIsPutHigher",
                    [](Engine&, GameObject& h, Rigidbody&) { h.transform.SetPosition({0, 9, 0}); }, true},
        Disturbance{"ItsHolderIsTurnedOver",
                    [](Engine&, GameObject& h, Rigidbody&) {
                        // Assigns the local pose directly instead of calling SetPosition, so
                        // noticing a change cannot depend on that call alone.
                        h.transform.localPosition = {0, 9, 0};
                        h.transform.localRotation = Quat::Euler({180, 0, 0});
                    },
                    true},
        Disturbance{"ItMovesUnderAHigherParent",
                    [](Engine& e, GameObject&, Rigidbody& b) {
                        GameObject* shelf = e.CreateObject("Shelf");
                        // Raised before the body joins it, so that the change of parent is the
                        // only disturbance.
                        shelf->transform.SetPosition({0, 9, 0});
                        // The case expects the body to rise with its new parent, so it relies on
                        // the local offset being kept.
                        b.gameObject()->SetParent(shelf);
                    },
                    true},
        Disturbance{"GravityTurnsUpward", [](Engine& e, GameObject&, Rigidbody&) { e.physics.gravity = {0, 9.81f, 0}; },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without gravity a body at rest in the air stays there until gravity is
// switched on for it.
TEST(RestingBody, ABodyHeldInTheAirFallsOnceItsGravityIsOn) {
    Engine engine{std::make_unique<MemorySettings>()};
    Rigidbody& body = engine.CreateObject("Balloon")->AddComponent<Rigidbody>();
    body.useGravity = false;
    body.transform().SetPosition({0, 5, 0});
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(body.transform().position(), (Vec3{0, 5, 0}));

    // Only the flag changes here; position and velocity stay as they were.
    body.useGravity = true;
    engine.Frame(kFrame);
    // One frame of falling covers only a few millimetres, hence a strict comparison without a
    // tolerance.
    EXPECT_LT(body.transform().position().y, 5.0f);
}

}  // namespace
}  // namespace brenko
