#include "platform/kits/TrafficMover.h"

#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/WheelAnimation.h"

namespace brenko {

namespace {
// A shove fades to a third in this time; under a centimetre it is gone.
constexpr float kBackInLaneSeconds = 1.5f;
constexpr float kInLaneMetres = 0.01f;
// It looks along its lane from its front, ten times a second (the cars
// taking turns); between looks what stands there is taken to stand still.
constexpr float kHalfLength = 2.25f;
constexpr double kLookSeconds = 0.1;
constexpr uint64_t kLookTurns = 6;
}  // namespace

// The path places it: the engine's model, never the library's dynamics.
void TrafficMover::Awake() {
    if (auto* body = GetComponent<Rigidbody>()) body->driven = true;
}

void TrafficMover::Start() {
    follower_ = GetComponent<PathFollower>();
    driver_ = GetComponent<TrafficDriver>();
    wheels_ = GetComponent<WheelAnimation>();
    body_ = GetComponent<Rigidbody>();
    droveUntil_ = engine().time.time;
    lookedAt_ = droveUntil_ - kLookSeconds * double(serial() % kLookTurns + 1) / kLookTurns;
    JoinPath();
}

CarPath* TrafficMover::Path() const {
    PathFollower* follower = follower_;
    return follower ? follower->path.get() : nullptr;
}

void TrafficMover::JoinPath() {
    if (CarPath* path = Path()) path->Join(*this);
}

void TrafficMover::DriveUntil(double time) {
    float seconds = float(time - droveUntil_);
    droveUntil_ = time;
    PathFollower* follower = follower_;
    TrafficDriver* driver = driver_;
    CarPath* path = Path();
    if (!driver || !path) return;
    if (Rigidbody* body = body_) body->WakeUp();
    TakeShove(seconds);
    float metres = driver->Drive(seconds, ClearAhead(time, *path, *follower, *driver)) * seconds;
    clearAhead_ -= metres;
    follower->Advance(metres);
    PlaceOnRoute(*path, *follower);
    if (WheelAnimation* wheels = wheels_) wheels->Roll(metres);
}

float TrafficMover::ClearAhead(double time, const CarPath& path, const PathFollower& follower,
                               const TrafficDriver& driver) {
    if (time - lookedAt_ < kLookSeconds) return clearAhead_;
    lookedAt_ = time;
    clearAhead_ = path.ClearAlong(follower.distance + kHalfLength, driver.lookAheadMetres, gameObject());
    return clearAhead_;
}

void TrafficMover::Park() {
    if (Rigidbody* body = body_) body->Sleep();
}

void TrafficMover::TakeShove(float seconds) {
    Rigidbody* body = body_;
    if (!body || body->isKinematic) {
        shove_ = {};
        placed_.reset();
        return;
    }
    if (placed_) shove_ = shove_ + (transform().position() - *placed_);
    // A car in its lane, as most are, has nothing to fade (a zero of
    // either sign is left as the fade leaves it, 0 0 0).
    if (shove_ == Vec3{}) {
        shove_ = {};
        return;
    }
    shove_ = shove_ * std::exp(-seconds / kBackInLaneSeconds);
    if (shove_.Length() < kInLaneMetres) shove_ = {};
}

// A path's own cars are its children: placed in its frame, with no walk
// up the hierarchy.
void TrafficMover::PlaceOnRoute(const CarPath& path, const PathFollower& follower) {
    Transform& t = transform();
    Pose onRoute = path.LocalPoseOn(follower.segment(), follower.distance);
    // The shove is in world metres, so a shoved car is placed by its world pose, as is one that
    // isn't a direct child of the path.
    if (!(shove_ == Vec3{}) || gameObject()->parent() != path.gameObject()) {
        Pose world = path.transform().WorldPose().Compose(onRoute);
        t.SetPose({world.position + shove_, world.rotation});
    } else {
        t.localPosition = onRoute.position;
        t.localRotation = onRoute.rotation;
    }
    if (body_ && !body_->isKinematic) placed_ = t.position();
}

const TypeInfo& TrafficMover::describe() {
    static const TypeInfo info = TypeBuilder<TrafficMover>("TrafficMover").Build();
    return info;
}

}  // namespace brenko
