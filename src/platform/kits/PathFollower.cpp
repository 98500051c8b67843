/*
 * Moves a follower along its car path and describes its path and distance, but not its segment.
 */
#include "platform/kits/PathFollower.h"

#include "platform/engine/core/Describe.h"
#include "platform/kits/CarPath.h"

namespace brenko {

void PathFollower::Advance(float metres) {
    CarPath* route = path;
    if (!route) return;
    distance = route->Wrap(distance + metres);
    // Needs the distance already wrapped, and hands in the last segment along with it.
    segment_ = route->SegmentAt(distance, segment_);
}

const TypeInfo& PathFollower::describe() {
    static const TypeInfo info = TypeBuilder<PathFollower>("PathFollower")
        .Field("path", &PathFollower::path).MayBeEmpty()
        .Field("distance", &PathFollower::distance)
        .Build();
    return info;
}

}  // namespace brenko
