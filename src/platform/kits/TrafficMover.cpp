#include "platform/kits/TrafficMover.h"

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/WheelAnimation.h"

namespace brenko {

void TrafficMover::Start() {
    follower_ = GetComponent<PathFollower>();
    driver_ = GetComponent<TrafficDriver>();
    wheels_ = GetComponent<WheelAnimation>();
    droveUntil_ = engine().time.time;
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
    float metres = driver->Drive(seconds) * seconds;
    follower->Advance(metres);
    PlaceOnRoute(*path, *follower);
    if (WheelAnimation* wheels = wheels_) wheels->Roll(metres);
}

// A path's own cars are its children: placed in its frame, with no walk
// up the hierarchy.
void TrafficMover::PlaceOnRoute(const CarPath& path, const PathFollower& follower) {
    Transform& t = transform();
    Pose onRoute = path.LocalPoseOn(follower.segment(), follower.distance);
    if (gameObject()->parent() != path.gameObject()) {
        t.SetPose(path.transform().WorldPose().Compose(onRoute));
        return;
    }
    t.localPosition = onRoute.position;
    t.localRotation = onRoute.rotation;
}

const TypeInfo& TrafficMover::describe() {
    static const TypeInfo info = TypeBuilder<TrafficMover>("TrafficMover").Build();
    return info;
}

}  // namespace brenko
