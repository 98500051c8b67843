/*
 * Checks engine time, the log, random numbers and the maths of rotations and poses. Tests that
 * need frames or objects use the engine fixture, with frame lengths given by hand so that times
 * come out as known sums; the random and rotation tests run without an engine. Rotations are built
 * from Euler angles in degrees and judged by what they read back as or how they turn a vector.
 */
#include <optional>
#include <set>

#include "EngineFixture.h"
#include "platform/engine/core/Values.h"

namespace brenko {
namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, GameTimeIsScaledRealTimeIsNot) {
    Frames(2, 0.1);
    engine.time.timeScale = 0.5f;
    Frames(1, 0.1);
    EXPECT_DOUBLE_EQ(engine.time.deltaTime, 0.05);
    engine.time.timeScale = 0;
    Frames(1, 0.2);

    // Game time adds 0.1 + 0.1 at full speed, 0.05 at half speed and 0 while stopped; real time
    // adds 0.1 + 0.1 + 0.1 + 0.2.
    EXPECT_DOUBLE_EQ(engine.time.time, 0.25);
    EXPECT_DOUBLE_EQ(engine.time.realtimeSinceStartup, 0.5);
    EXPECT_DOUBLE_EQ(engine.time.deltaTime, 0);
    EXPECT_DOUBLE_EQ(engine.time.unscaledDeltaTime, 0.2);
    EXPECT_EQ(engine.time.frameCount, 4u);
}

TEST_F(ServicesTest, LogLinesCarryTheGameTimeTheyWereWrittenAt) {
    Frames(3, 0.5);
    engine.log.Info("three frames in");
    ASSERT_EQ(engine.log.lines().size(), 1u);
    EXPECT_EQ(engine.log.lines()[0].level, Log::Level::Info);
    EXPECT_DOUBLE_EQ(engine.log.lines()[0].gameTime, 1.5);
}

std::vector<int> Draws(Random& random, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Range(0, 1000));
    return draws;
}

TEST(RandomTest, OneSeedGivesOneSequence) {
    Random a(42), b(42), other(43);
    std::vector<int> first = Draws(a, 50);
    EXPECT_EQ(first, Draws(b, 50));
    EXPECT_NE(first, Draws(other, 50));
    a.Seed(42);
    EXPECT_EQ(Draws(a, 50), first);
}

TEST(RandomTest, RangeCoversItsWholeNumbersBelowTheTop) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(random.Range(-2, 3));
    // The top, 3, is left out. An empty or reversed range, as below, gives its first bound.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
    for (int i = 0; i < 1000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// ---- poses ---------------------------------------------------------------------

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(MathTest, EulerAnglesComeBackAsTheyWentIn) {
    // Pitches stay within 90 degrees of level, as a steeper one would read back as different
    // angles for the same rotation. At 90 and 270 the roll is 0, because yaw and roll cannot be
    // told apart there.
    for (Vec3 degrees : {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{0, 270, 0}, Vec3{0, 0, 45}, Vec3{30, 60, 90},
                         Vec3{350, 10, 200}, Vec3{89.9f, 0, 0}, Vec3{90, 0, 0}, Vec3{270, 0, 0}, Vec3{90, 30, 0}}) {
        SCOPED_TRACE(FormatValue(degrees));
        ExpectNear(Quat::Euler(degrees).ToEuler(), degrees);
    }
}

TEST(MathTest, LookingStraightDownTheRollIsReadAsYaw) {
    // With forward pointing down, a roll of 30 is the same turn as a yaw of -30, so the angles
    // change but the rotation, compared last, must not.
    Quat q = Quat::Euler({90, 0, 30});
    Vec3 read = q.ToEuler();
    EXPECT_NEAR(read.x, 90, 1e-4);
    EXPECT_NEAR(read.z, 0, 1e-4);
    EXPECT_LT(Quat::Angle(Quat::Euler(read), q), 1e-3);
}

TEST(MathTest, AnglesBetweenRotationsHoldDownToZero) {
    for (Vec3 degrees : {Vec3{0, 90, 0}, Vec3{10, 20, 30}, Vec3{90, 0, 30}, Vec3{300, 200, 100}}) {
        SCOPED_TRACE(FormatValue(degrees));
        Quat q = Quat::Euler(degrees);
        EXPECT_LT(Quat::Angle(q, q), 1e-3);
        // For a turn this small a cosine rounds to 1 in single precision, so an angle taken from
        // it would come out as 0.
        EXPECT_NEAR(Quat::Angle(q, q * Quat::Euler({0, 0, 0.01f})), 0.01, 1e-3);
        EXPECT_NEAR(Quat::Angle(q, q * Quat::Euler({0, 170, 0})), 170, 1e-3);
    }
}

TEST(MathTest, RotationsApplyRollThenPitchThenYaw) {
    // Yaw 90 turns forward (z) to the right (x); pitch 90 turns forward down.
    ExpectNear(Quat::Euler({0, 90, 0}).Rotate({0, 0, 1}), {1, 0, 0});
    ExpectNear(Quat::Euler({90, 0, 0}).Rotate({0, 0, 1}), {0, -1, 0});
    // Roll first: up rolls to the left, and yaw then turns that to forward.
    ExpectNear(Quat::Euler({0, 90, 90}).Rotate({0, 1, 0}), {0, 0, 1});
}

struct GroundCase {
    const char* name;
    Vec3 pitched;  // Euler angles of a rotation whose forward is asked for
    std::optional<Vec3> direction;
};

class GroundDirectionTest : public ::testing::TestWithParam<GroundCase> {};

// The way a forward points on the ground, whatever its tilt; none when it
// points straight up or down.
TEST_P(GroundDirectionTest, IsTheForwardOnTheGroundAtUnitLength) {
    std::optional<Vec3> found = GroundDirection(Quat::Euler(GetParam().pitched).Rotate({0, 0, 1}));
    ASSERT_EQ(found.has_value(), GetParam().direction.has_value());
    // Past the check above, both are empty or both hold a value.
    if (!found) return;
    EXPECT_NEAR(found->x, GetParam().direction->x, 1e-5);
    EXPECT_EQ(found->y, 0);
    EXPECT_NEAR(found->z, GetParam().direction->z, 1e-5);
}

// Pitch 60 with yaw 45 gives a forward of about (0.354, -0.866, 0.354); dropping y leaves length
// 0.5, which scales up to 0.707 on x and z. Roll turns about forward and so changes nothing here.
INSTANTIATE_TEST_SUITE_P(
    Math, GroundDirectionTest,
    ::testing::Values(GroundCase{"North", {0, 0, 0}, Vec3{0, 0, 1}}, GroundCase{"East", {0, 90, 0}, Vec3{1, 0, 0}},
                      GroundCase{"NoseDownNorthEast", {60, 45, 0}, Vec3{0.70710678f, 0, 0.70710678f}},
                      GroundCase{"RolledWest", {0, -90, 30}, Vec3{-1, 0, 0}},
                      GroundCase{"StraightDown", {90, 30, 0}, std::nullopt},
                      GroundCase{"StraightUp", {-90, 0, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, AChildsPoseFollowsItsParentUnlessItKeepsItsWorldPose) {
    GameObject& parent = Make("parent");
    parent.transform.SetPose({{10, 0, 0}, Quat::Euler({0, 90, 0})});
    GameObject& child = Make("child", &parent);
    child.transform.localPosition = {0, 0, 2};
    // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), which is added to its position
    // (10, 0, 0).
    ExpectNear(child.transform.position(), {12, 0, 0});
    ExpectNear(child.transform.eulerAngles(), {0, 90, 0});

    GameObject& other = Make("other");
    child.SetParent(&other, true);
    ExpectNear(child.transform.position(), {12, 0, 0});
    ExpectNear(child.transform.localPosition, {12, 0, 0});
    child.SetParent(&parent, false);
    ExpectNear(child.transform.localPosition, {12, 0, 0});
    // The local position was kept, so the parent's yaw turns (12, 0, 0) into (0, 0, -12) before
    // (10, 0, 0) is added.
    ExpectNear(child.transform.position(), {10, 0, -12});
}

}  // namespace
}  // namespace brenko
