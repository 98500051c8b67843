/*
 * Polls the space key every frame and, on the press, gives each ball that is present a new
 * velocity and an upward force.
 */
#include "world/BallControl.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

namespace {
constexpr int kMinSpeed = 10, kSpeedBound = 30;
constexpr int kMinLift = 100, kLiftBound = 1000;
}  // namespace

void BallControl::Update() {
    if (!engine().input.GetKeyDown("space")) return;
    for (Rigidbody* ball : balls)
        if (ball) Scatter(*ball);
}

void BallControl::Scatter(Rigidbody& ball) {
    Random& random = engine().random;
    // The direction has length 1 in three dimensions, so dropping its y part shortens the push:
    // (0.6, 0.8, 0) at speed 20 gives (12, 0, 0).
    Vec3 direction = random.OnUnitSphere();
    float speed = float(random.Range(kMinSpeed, kSpeedBound));
    ball.velocity = {direction.x * speed, 0, direction.z * speed};
    float lift = float(random.Range(kMinLift, kLiftBound));
    // The lift follows this object's tilt, not the ball's.
    Vec3 up = transform().rotation().Rotate({0, 1, 0});
    ball.AddForce(up * lift, ForceMode::Force);
}

const TypeInfo& BallControl::describe() {
    static const TypeInfo info = TypeBuilder<BallControl>("BallControl").Field("balls", &BallControl::balls).Build();
    return info;
}

}  // namespace brenko
