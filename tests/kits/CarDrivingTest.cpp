#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kPerSecond = 60;

// A car of the vehicle kit on a body of the physics step, driven by the
// engine's axes as the runner and the window set them.
class CarDrivingTest : public ::testing::Test {
protected:
    CarDrivingTest() { CarController::SetActivePlayerVehicle(&car); }

    GameObject* Car(const std::string& name) {
        GameObject* o = engine.CreateObject(name);
        o->AddComponent<Rigidbody>();
        o->AddComponent<CarController>();
        return o;
    }
    void Hold(float throttle, float steering = 0) {
        engine.input.SetAxis("Vertical", throttle);
        engine.input.SetAxis("Horizontal", steering);
    }
    // Frames pass; `each` sees the car after every one.
    template <class Each>
    void Frames(int n, Each each) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
            each();
        }
    }
    void Frames(int n) { Frames(n, [] {}); }
    float Heading() const { return car.transform().rotation().ToEuler().y; }

    Engine engine{std::make_unique<MemorySettings>()};
    GameObject* object = Car("Sparrow");
    CarController& car = *object->GetComponent<CarController>();
    Rigidbody& body = *object->GetComponent<Rigidbody>();
};

TEST_F(CarDrivingTest, OnlyTheActivePlayerVehicleWithItsEngineRunningDrives) {
    CarController& other = *Car("Other")->GetComponent<CarController>();
    other.StartEngine();
    Hold(1);
    Frames(kPerSecond);
    EXPECT_FLOAT_EQ(car.speed, 0) << "engine off";
    EXPECT_EQ(car.transform().position(), (Vec3{0, 0, 0}));

    car.StartEngine();
    Frames(kPerSecond);
    EXPECT_GT(car.speed, 20);
    EXPECT_GT(car.transform().position().z, 3);
    EXPECT_FLOAT_EQ(other.speed, 0);
    EXPECT_EQ(other.transform().position(), (Vec3{0, 0, 0}));

    car.KillEngine();
    EXPECT_FALSE(car.engineRunning());
    EXPECT_FLOAT_EQ(car.speed, 0);
}

struct TopSpeedCase {
    const char* name;
    float topSpeed;
};

class TopSpeedTest : public CarDrivingTest, public ::testing::WithParamInterface<TopSpeedCase> {};

// Full throttle takes it to its top speed, which it holds and never passes.
TEST_P(TopSpeedTest, FullThrottleReachesTheTopSpeedAndNoMore) {
    car.topSpeed = GetParam().topSpeed;
    car.StartEngine();
    Hold(1);
    float fastest = 0;
    Frames(20 * kPerSecond, [&] { fastest = std::max(fastest, car.speed); });
    EXPECT_FLOAT_EQ(car.speed, car.topSpeed);
    EXPECT_LE(fastest, car.topSpeed);
    EXPECT_NEAR(body.velocity.Length() * 3.6f, car.topSpeed, 0.01f);
    EXPECT_FALSE(car.reversing());
}

INSTANTIATE_TEST_SUITE_P(Cards, TopSpeedTest,
                         ::testing::Values(TopSpeedCase{"Sparrow", 160}, TopSpeedCase{"Mako", 230},
                                           TopSpeedCase{"Slow", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the throttle released it slows by itself, stops, and stays stopped.
TEST_F(CarDrivingTest, ReleasedItCoastsToAStop) {
    car.StartEngine();
    Hold(1);
    Frames(10 * kPerSecond);
    float cruising = car.speed;
    Hold(0);
    Frames(kPerSecond);
    EXPECT_LT(car.speed, cruising);
    EXPECT_GT(car.speed, 0);
    Frames(20 * kPerSecond);
    EXPECT_FLOAT_EQ(car.speed, 0);
    Vec3 stopped = car.transform().position();
    Frames(kPerSecond);
    EXPECT_EQ(car.transform().position(), stopped);
    EXPECT_FALSE(car.reversing());
}

// Held at -1 while going forwards it brakes to a stop, stands, then
// reverses, slower than forwards; the speed never reads negative.
TEST_F(CarDrivingTest, HeldBackItBrakesToAStopBeforeItReverses) {
    car.StartEngine();
    Hold(1);
    Frames(4 * kPerSecond);
    Hold(-1);
    bool stood = false, reversedBeforeStanding = false;
    float lowest = car.speed;
    Frames(8 * kPerSecond, [&] {
        if (car.speed == 0) stood = true;
        if (car.reversing() && !stood) reversedBeforeStanding = true;
        lowest = std::min(lowest, car.speed);
    });
    EXPECT_TRUE(stood);
    EXPECT_FALSE(reversedBeforeStanding);
    EXPECT_GE(lowest, 0);
    EXPECT_TRUE(car.reversing());
    EXPECT_GT(car.speed, 10);
    EXPECT_LE(car.speed, car.topSpeed / 4);
    EXPECT_LT(body.velocity.z, 0);
    // Throttle again: braked to a stand first, then forwards.
    Hold(1);
    Frames(kPerSecond / 2);
    Frames(2 * kPerSecond);
    EXPECT_FALSE(car.reversing());
    EXPECT_GT(body.velocity.z, 0);
}

// Full lock turns it fastest at walking pace, slower as it goes faster,
// and not at all while it stands; more grip holds a tighter turn.
TEST_F(CarDrivingTest, SteeringFallsWithSpeedAndNeedsMotion) {
    EXPECT_EQ(car.SteerDegreesPerSecond(0), 0);
    float walking = car.SteerDegreesPerSecond(4), town = car.SteerDegreesPerSecond(14),
          fast = car.SteerDegreesPerSecond(40);
    EXPECT_GT(walking, town);
    EXPECT_GT(town, fast);
    EXPECT_GT(fast, 0);
    EXPECT_GT(car.SteerDegreesPerSecond(-4), 0) << "backwards turns too";
    car.grip = 5;
    float grippy = car.SteerDegreesPerSecond(40);
    car.grip = 1;
    EXPECT_GT(grippy, car.SteerDegreesPerSecond(40));

    car.StartEngine();
    Hold(0, 1);
    Frames(kPerSecond);
    EXPECT_FLOAT_EQ(Heading(), 0) << "turned while standing";
    Hold(1, 1);
    Frames(kPerSecond);
    EXPECT_GT(Heading(), 10);
    EXPECT_GT(car.transform().position().x, 0) << "a right turn heads east of north";
}

// Backing with the wheel turned, the nose swings the other way from going
// forwards, so the tail goes the way the wheel points.
struct SteerCase {
    const char* name;
    float throttle, steering;
    float headingSign, sidewaysSign;
};

class SteeringWayTest : public CarDrivingTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringWayTest, TheWheelTurnsTheCarAsItMoves) {
    const SteerCase& c = GetParam();
    car.StartEngine();
    Hold(c.throttle);
    Frames(2 * kPerSecond);
    ASSERT_EQ(car.reversing(), c.throttle < 0);
    Vec3 from = car.transform().position();
    Hold(c.throttle, c.steering);
    Frames(kPerSecond);
    float turned = std::remainder(Heading(), 360.0f);
    EXPECT_GT(turned * c.headingSign, 5) << "turned " << turned << " degrees";
    EXPECT_GT((car.transform().position().x - from.x) * c.sidewaysSign, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Wheel, SteeringWayTest,
                         ::testing::Values(SteerCase{"ForwardsRight", 1, 1, 1, 1},
                                           SteerCase{"ForwardsLeft", 1, -1, -1, -1},
                                           SteerCase{"BackwardsRight", -1, 1, -1, 1},
                                           SteerCase{"BackwardsLeft", -1, -1, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A car sliding sideways grips back: the slide dies away, faster with more
// grip; without grip it slides on.
struct SlipCase {
    const char* name;
    float grip;
    double seconds;
    float leastLeft, mostLeft;  // of the sideways speed
};

class SlipTest : public CarDrivingTest, public ::testing::WithParamInterface<SlipCase> {};

TEST_P(SlipTest, ASidewaysSlideDiesAwayWithGrip) {
    const SlipCase& c = GetParam();
    car.grip = c.grip;
    car.StartEngine();
    Frames(1);
    body.velocity = {10, 0, 0};
    Frames(int(c.seconds * kPerSecond));
    float left = body.velocity.x / 10;
    EXPECT_GE(left, c.leastLeft);
    EXPECT_LE(left, c.mostLeft);
    EXPECT_NEAR(Heading(), 0, 1e-3) << "a slide alone does not turn it";
}

INSTANTIATE_TEST_SUITE_P(Grip, SlipTest,
                         ::testing::Values(SlipCase{"NoGripSlidesOn", 0, 1, 0.99f, 1},
                                           SlipCase{"OneStarHalfASecond", 1, 0.5, 0.3f, 0.45f},
                                           SlipCase{"OneStarASecond", 1, 1, 0.1f, 0.17f},
                                           SlipCase{"ThreeStarsHalfASecond", 3, 0.5, 0.03f, 0.07f}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the physics step did to the body is what the car drives on: a wall
// that stops it stops the car, whatever the throttle.
TEST_F(CarDrivingTest, ABodyStoppedByAWallStopsTheCar) {
    car.StartEngine();
    Hold(1);
    Frames(3 * kPerSecond);
    ASSERT_GT(car.speed, 50);
    Frames(kPerSecond, [&] { body.velocity = {}; });
    EXPECT_LT(car.speed, 1);
}

// A speed written while it is driven is its speed along its heading, from
// which it coasts on.
TEST_F(CarDrivingTest, AWrittenSpeedIsTheSpeedItGoesOnFrom) {
    car.StartEngine();
    car.speed = 45;
    Frames(1);
    EXPECT_FLOAT_EQ(car.speed, 45);
    Frames(1);
    EXPECT_LT(car.speed, 45);
    EXPECT_GT(car.speed, 44);
    EXPECT_GT(car.transform().position().z, 0);
}

}  // namespace
}  // namespace brenko
