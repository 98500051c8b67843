#include "platform/kits/TrafficMover.h"

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"

namespace brenko {

void TrafficMover::Start() {
    follower_ = GetComponent<PathFollower>();
    driver_ = GetComponent<TrafficDriver>();
}

void TrafficMover::Update() {
    if (!follower_ || !driver_) return;
    float seconds = float(engine().time.deltaTime);
    follower_->Advance(driver_->Drive(seconds) * seconds);
    Pose pose;
    if (follower_->Current(pose)) transform().SetPose(pose);
}

const TypeInfo& TrafficMover::describe() {
    static const TypeInfo info = TypeBuilder<TrafficMover>("TrafficMover").Build();
    return info;
}

}  // namespace brenko
