#include "platform/kits/TrafficMover.h"

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"

namespace brenko {

void TrafficMover::Start() {
    follower_ = GetComponent<PathFollower>();
    driver_ = GetComponent<TrafficDriver>();
}

void TrafficMover::Update() {
    if (!follower_ || !driver_) return;
    CarPath* path = follower_->path;
    if (!path) return;
    float seconds = float(engine().time.deltaTime);
    follower_->Advance(driver_->Drive(seconds) * seconds);
    PlaceOnRoute(*path, follower_->distance);
}

// A path's own cars are its children: placed in its frame, with no walk
// up the hierarchy.
void TrafficMover::PlaceOnRoute(const CarPath& path, float distance) {
    Transform& t = transform();
    if (gameObject()->parent() != path.gameObject()) {
        t.SetPose(path.PoseAt(distance));
        return;
    }
    t.SetLocalPose(path.LocalPoseAt(distance));
}

const TypeInfo& TrafficMover::describe() {
    static const TypeInfo info = TypeBuilder<TrafficMover>("TrafficMover").Build();
    return info;
}

}  // namespace brenko
