#include "platform/kits/TrafficMover.h"

#include <cmath>

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"

namespace brenko {

namespace {
// A shove fades to a third in this time; under a centimetre it is gone.
constexpr float kBackInLaneSeconds = 1.5f;
constexpr float kInLaneMetres = 0.01f;
}  // namespace

void TrafficMover::Start() {
    follower_ = GetComponent<PathFollower>();
    driver_ = GetComponent<TrafficDriver>();
    body_ = GetComponent<Rigidbody>();
}

void TrafficMover::Update() {
    if (!follower_ || !driver_) return;
    CarPath* path = follower_->path;
    if (!path) return;
    float seconds = float(engine().time.deltaTime);
    TakeShove(seconds);
    follower_->Advance(driver_->Drive(seconds) * seconds);
    PlaceOnRoute(*path, follower_->distance);
}

void TrafficMover::TakeShove(float seconds) {
    Rigidbody* body = body_;
    if (!body || body->isKinematic) {
        shove_ = {};
        placed_.reset();
        return;
    }
    if (placed_) shove_ = shove_ + (transform().position() - *placed_);
    shove_ = shove_ * std::exp(-seconds / kBackInLaneSeconds);
    if (shove_.Length() < kInLaneMetres) shove_ = {};
}

// A path's own cars are its children: placed in its frame, with no walk
// up the hierarchy.
void TrafficMover::PlaceOnRoute(const CarPath& path, float distance) {
    Transform& t = transform();
    if (!(shove_ == Vec3{}) || gameObject()->parent() != path.gameObject()) {
        Pose onRoute = path.PoseAt(distance);
        t.SetPose({onRoute.position + shove_, onRoute.rotation});
    } else {
        t.SetLocalPose(path.LocalPoseAt(distance));
    }
    if (body_ && !body_->isKinematic) placed_ = t.position();
}

const TypeInfo& TrafficMover::describe() {
    static const TypeInfo info = TypeBuilder<TrafficMover>("TrafficMover").Build();
    return info;
}

}  // namespace brenko
