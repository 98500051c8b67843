#include "platform/kits/CarPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/GroundFootprint.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficMover.h"
#include "platform/kits/WaypointMover.h"

namespace brenko {

namespace {
constexpr float kReplacementDensity = 0.01f;
// Places tried for one car before it is given up.
constexpr int kPlacesTried = 8;
// A lane, and how often along it ClearAlong looks.
constexpr float kLaneHalfWidth = 1.5f;
constexpr float kLookStepMetres = 1;

// Bodies larger than this across are not looked for. What stands near a
// route is looked for ten times a second; meanwhile none moves farther
// than a few metres.
constexpr float kLargestStander = 10;
constexpr double kStandersLookSeconds = 0.1;
constexpr float kMovedSinceMetres = 3;

// Shown and switched on, solid or a pedestrian, and none of `own`'s.
bool StandsInTheLane(const Collider& c, const GameObject* own) {
    if (!c.enabled() || !c.gameObject()->activeInHierarchy()) return false;
    if (c.isTrigger && !c.GetComponent<WaypointMover>()) return false;
    for (const GameObject* o = c.gameObject(); o; o = o->parent())
        if (o == own) return false;
    return true;
}
}  // namespace

void CarPath::Start() { Spawn(); }

// A path that was hidden drives again from where its traffic stands.
void CarPath::OnEnable() {
    // Ends a loop left from an earlier enable, so that the movers are not driven by two at once.
    StopAllSequences();
    StartSequence(DriveTraffic());
}

Sequence CarPath::DriveTraffic() {
    // The far paths take turns to look, by their place in the scene.
    double wait = kFarLookSeconds * double(serial() % kNearFrames) / kNearFrames;
    for (;;) {
        if (!SeenFromNear()) {
            ParkMovers();
            co_await Wait(wait);
            // Only the first wait is staggered. Serial 45 gives 45 % 30 = 15, so 2 x 15 / 30 = 1
            // second, and then the full 2 seconds each time, which keeps the paths out of step.
            wait = kFarLookSeconds;
            continue;
        }
        KeepOwnMovers();
        for (int frame = 0; frame < kNearFrames; ++frame) {
            DriveMovers();
            co_await NextFrame();
        }
    }
}

void CarPath::DriveMovers() {
    if (engine().time.time - standersFoundAt_ >= kStandersLookSeconds) FindStanders();
    double now = engine().time.time;
    for (TrafficMover* mover : movers_.list)
        if (mover && mover->isActiveAndEnabled()) mover->DriveUntil(now);
}

void CarPath::ParkMovers() {
    for (TrafficMover* mover : movers_.list)
        if (mover) mover->Park();
}

void CarPath::Join(TrafficMover& mover) { movers_.list.push_back(&mover); }

// Movers gone, or moved to another path, leave the list (and join theirs).
void CarPath::KeepOwnMovers() {
    std::erase_if(movers_.list, [this](const Ref<TrafficMover>& ref) {
        TrafficMover* mover = ref;
        if (!mover) return true;
        if (mover->Path() == this) return false;
        mover->JoinPath();
        return true;
    });
}

// The route's circle against the shown viewers, across the ground.
bool CarPath::SeenFromNear() const {
    Measure();
    // The circle is kept in the path's frame and brought into the world at each look, so it
    // follows a path object that moves.
    Vec3 centre = transform().WorldPose().Compose({centre_, {}}).position;
    float reach = reach_ + nearMetres;
    bool anyShown = false;
    for (GameObject* viewer : viewers) {
        if (!viewer || !viewer->activeInHierarchy()) continue;
        anyShown = true;
        Vec3 away = viewer->transform.position() - centre;
        if (away.x * away.x + away.z * away.z <= reach * reach) return true;
    }
    return !anyShown;
}

void CarPath::Spawn() {
    if (carTemplates.empty() || Length() <= 0) return;
    std::vector<float> taken = CarDistances();
    FindStanders();
    int wanted = std::max(1, int(std::lround(spawnDensity * Length())));
    for (int i = 0; i < wanted && int(taken.size()) < maxCars; ++i)
        if (!SpawnOne(taken)) break;
}

void CarPath::SpawnReplacementCar() {
    // The thin density is stored in the field, so later calls to Spawn use it too.
    spawnDensity = kReplacementDensity;
    Spawn();
}

// Random places first; when none of them will do, the middle of the widest
// gap between the cars, so that a route with room always gets its car.
bool CarPath::SpawnOne(std::vector<float>& taken) {
    Random& random = engine().random;
    for (int attempt = 0; attempt < kPlacesTried; ++attempt) {
        float distance = random.Value() * Length();
        if (Free(distance, taken)) return Place(distance, taken);
    }
    float widest = MiddleOfWidestGap(taken);
    return Free(widest, taken) && Place(widest, taken);
}

bool CarPath::Free(float distance, const std::vector<float>& taken) const {
    auto tooClose = [&](float other) { return Gap(distance, other) < spacing; };
    if (std::any_of(taken.begin(), taken.end(), tooClose)) return false;
    return ClearAlong(distance - spacing / 2, spacing, nullptr) > spacing;
}

bool CarPath::Place(float distance, std::vector<float>& taken) {
    Random& random = engine().random;
    GameObject* original = carTemplates[size_t(random.Range(0, int(carTemplates.size())))];
    if (!original) return false;
    GameObject* car = engine().Instantiate(*original, gameObject());
    car->transform.SetLocalPose(LocalPoseAt(distance));
    if (auto* follower = car->GetComponent<PathFollower>()) {
        follower->path = this;
        follower->distance = distance;
    }
    if (auto* driver = car->GetComponent<TrafficDriver>()) driver->cruiseSpeed = cruiseSpeed;
    taken.push_back(distance);
    return true;
}

float CarPath::MiddleOfWidestGap(std::vector<float> taken) const {
    if (taken.empty()) return Length() / 2;
    std::sort(taken.begin(), taken.end());
    // Round a loop the last gap closes on the first car; an open route's
    // ends bound the gaps before the first and after the last.
    float best = loop ? taken.front() + Length() - taken.back() : taken.front();
    float middle = loop ? Wrap(taken.back() + best / 2) : taken.front() / 2;
    if (!loop && Length() - taken.back() > best) {
        best = Length() - taken.back();
        middle = taken.back() + best / 2;
    }
    for (size_t i = 0; i + 1 < taken.size(); ++i) {
        float gap = taken[i + 1] - taken[i];
        if (gap > best) best = gap, middle = taken[i] + gap / 2;
    }
    return middle;
}

// Nothing moves while the path looks: its pose and the footprints near it
// are taken once for every point looked at.
float CarPath::ClearAlong(float from, float metres, const GameObject* own) const {
    Pose frame = transform().WorldPose();
    Vec3 middle = frame.Compose(LocalPoseAt(Wrap(from + metres / 2))).position;
    float reach = metres / 2 + kLaneHalfWidth;
    std::vector<GroundFootprint> near;
    for (const Stander& stander : standers_) {
        const Collider* c = stander.collider;
        if (!c || GroundDistance(stander.centre, middle) > reach + stander.radius + kMovedSinceMetres) continue;
        if (!StandsInTheLane(*c, own)) continue;
        near.emplace_back(*c);
    }
    if (near.empty()) return std::numeric_limits<float>::infinity();
    for (float ahead = 0; ahead <= metres; ahead += kLookStepMetres) {
        Vec3 point = frame.Compose(LocalPoseAt(Wrap(from + ahead))).position;
        for (const GroundFootprint& footprint : near)
            if (footprint.Gap(point) < kLaneHalfWidth) return ahead;
    }
    return std::numeric_limits<float>::infinity();
}

// What may stand in a lane is what moves or can be moved: the colliders
// of the bodies near the route (a car, a person, an obstacle), and the
// pedestrians'. The buildings stand clear of the routes.
void CarPath::FindStanders() {
    Measure();
    Pose frame = transform().WorldPose();
    Vec3 middle = frame.position + frame.rotation.Rotate(centre_);
    float reach = reach_ + kLaneHalfWidth + kLargestStander;
    standersFoundAt_ = engine().time.time;
    standers_.clear();
    auto take = [&](const GameObject& object) {
        if (!object.activeInHierarchy() || GroundDistance(object.transform.position(), middle) > reach) return;
        for (Component* c : object.GetComponentsInChildren(Collider::describe())) {
            auto* collider = static_cast<Collider*>(c);
            standers_.push_back({collider, collider->transform().position(), FootprintRadius(*collider)});
        }
    };
    engine().ForEachLive<Rigidbody>([&](const Rigidbody& body) { take(*body.gameObject()); });
    engine().ForEachLive<WaypointMover>([&](const WaypointMover& walker) { take(*walker.gameObject()); });
}

float CarPath::Gap(float a, float b) const {
    float gap = std::fabs(a - b);
    // On a 100 m loop, cars at 5 and 95 are 10 m apart across the join, not 90; on an open route
    // they are 90 apart.
    return loop ? std::min(gap, Length() - gap) : gap;
}

std::vector<float> CarPath::CarDistances() const {
    std::vector<float> distances;
    for (GameObject* child : gameObject()->children()) {
        auto* follower = child->GetComponent<PathFollower>();
        if (follower && follower->path == this && !child->destroyed()) distances.push_back(follower->distance);
    }
    return distances;
}

size_t CarPath::Segments() const {
    if (waypoints.size() < 2) return 0;
    // Four waypoints make four segments on a loop, the last leading back to the first, and three
    // on an open route.
    return loop ? waypoints.size() : waypoints.size() - 1;
}

void CarPath::Measure() const {
    if (cumulative_.size() == Segments() + 1) return;
    cumulative_.assign(1, 0.0f);
    headings_.clear();
    for (size_t i = 0; i < Segments(); ++i) {
        Vec3 a = waypoints[i], b = waypoints[(i + 1) % waypoints.size()];
        cumulative_.push_back(cumulative_.back() + (b - a).Length());
        headings_.push_back(Quat::Euler({0, YawDegrees(b - a), 0}));
    }
    Vec3 low = waypoints.empty() ? Vec3{} : waypoints.front(), high = low;
    for (Vec3 w : waypoints) {
        low = {std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z)};
        high = {std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z)};
    }
    centre_ = (low + high) * 0.5f;
    reach_ = (high - low).Length() * 0.5f;
}

float CarPath::Length() const {
    Measure();
    return cumulative_.back();
}

float CarPath::Wrap(float distance) const {
    float length = Length();
    if (length <= 0) return 0;
    if (!loop) return std::clamp(distance, 0.0f, length);
    if (distance >= 0 && distance < length) return distance;
    // A car steps past the route's end by less than a lap.
    if (distance >= length && distance < 2 * length) return distance - length;
    if (distance < 0 && distance >= -length) return distance + length;
    // Distances more than a lap away: on a 100 m loop 250 gives 50, and -250 leaves -50, which
    // becomes 50.
    float wrapped = std::fmod(distance, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

Pose CarPath::PoseAt(float distance) const { return transform().WorldPose().Compose(LocalPoseAt(distance)); }

Pose CarPath::LocalPoseAt(float distance) const {
    if (Segments() == 0) return {waypoints.empty() ? Vec3{} : waypoints.front(), Quat{}};
    float d = Wrap(distance);
    return LocalPoseOn(SegmentAt(d, 0), d);
}

size_t CarPath::SegmentAt(float distance, size_t hint) const {
    Measure();
    size_t n = Segments();
    if (n == 0) return 0;
    auto holds = [&](size_t s) {
        // The last segment also takes its own end, since Wrap clamps an open route to exactly its
        // full length.
        return s < n && cumulative_[s] <= distance && (distance < cumulative_[s + 1] || s + 1 == n);
    };
    if (holds(hint)) return hint;
    if (size_t next = (hint + 1) % n; holds(next)) return next;
    // Leaving out the first and last entries keeps the result within 0 to n - 1. With {0, 30, 70,
    // 100} and distance 40, the search finds 70 at index 2 and returns segment 1.
    auto after = std::upper_bound(cumulative_.begin() + 1, cumulative_.end() - 1, distance);
    return size_t(after - cumulative_.begin()) - 1;
}

Pose CarPath::LocalPoseOn(size_t segment, float distance) const {
    if (Segments() == 0) return {waypoints.empty() ? Vec3{} : waypoints.front(), Quat{}};
    Measure();
    Vec3 a = waypoints[segment], b = waypoints[(segment + 1) % waypoints.size()];
    float span = cumulative_[segment + 1] - cumulative_[segment];
    // Two waypoints at the same spot make a segment of no length; its start is used instead of
    // dividing by zero.
    float t = span > 0 ? (distance - cumulative_[segment]) / span : 0;
    return {a + (b - a) * t, headings_[segment]};
}

const TypeInfo& CarPath::describe() {
    static const TypeInfo info = TypeBuilder<CarPath>("CarPath")
        .Field("waypoints", &CarPath::waypoints)
        .Field("loop", &CarPath::loop)
        .Field("spawnDensity", &CarPath::spawnDensity)
        .Field("maxCars", &CarPath::maxCars)
        .Field("spacing", &CarPath::spacing)
        .Field("cruiseSpeed", &CarPath::cruiseSpeed)
        .Field("carTemplates", &CarPath::carTemplates)
        .Field("viewers", &CarPath::viewers)
        .Field("nearMetres", &CarPath::nearMetres)
        .Computed("length", [](CarPath& p) { return double(p.Length()); })
        .Computed("cars", [](CarPath& p) { return int64_t(p.CarDistances().size()); })
        .Op("Spawn", &CarPath::Spawn)
        .Op("SpawnReplacementCar", &CarPath::SpawnReplacementCar)
        .Build();
    return info;
}

}  // namespace brenko
