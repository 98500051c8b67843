#include "platform/kits/CarPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficMover.h"

namespace brenko {

namespace {
constexpr float kReplacementDensity = 0.01f;
// Places tried for one car before it is given up.
constexpr int kPlacesTried = 8;
}  // namespace

void CarPath::Start() { Spawn(); }

// A path that was hidden drives again from where its traffic stands.
void CarPath::OnEnable() {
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
    int wanted = std::max(1, int(std::lround(spawnDensity * Length())));
    for (int i = 0; i < wanted && int(taken.size()) < maxCars; ++i)
        if (!SpawnOne(taken)) break;
}

void CarPath::SpawnReplacementCar() {
    spawnDensity = kReplacementDensity;
    Spawn();
}

bool CarPath::SpawnOne(std::vector<float>& taken) {
    Random& random = engine().random;
    for (int attempt = 0; attempt < kPlacesTried; ++attempt) {
        float distance = random.Value() * Length();
        auto tooClose = [&](float other) { return Gap(distance, other) < spacing; };
        if (std::any_of(taken.begin(), taken.end(), tooClose)) continue;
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
    return false;
}

float CarPath::Gap(float a, float b) const {
    float gap = std::fabs(a - b);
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
    return loop ? waypoints.size() : waypoints.size() - 1;
}

void CarPath::Measure() const {
    if (cumulative_.size() == Segments() + 1) return;
    cumulative_.assign(1, 0.0f);
    headings_.clear();
    for (size_t i = 0; i < Segments(); ++i) {
        Vec3 a = waypoints[i], b = waypoints[(i + 1) % waypoints.size()];
        cumulative_.push_back(cumulative_.back() + (b - a).Length());
        headings_.push_back(Quat::Euler({0, std::atan2(b.x - a.x, b.z - a.z) * kDegreesPerRadian, 0}));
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
        return s < n && cumulative_[s] <= distance && (distance < cumulative_[s + 1] || s + 1 == n);
    };
    if (holds(hint)) return hint;
    if (size_t next = (hint + 1) % n; holds(next)) return next;
    auto after = std::upper_bound(cumulative_.begin() + 1, cumulative_.end() - 1, distance);
    return size_t(after - cumulative_.begin()) - 1;
}

Pose CarPath::LocalPoseOn(size_t segment, float distance) const {
    if (Segments() == 0) return {waypoints.empty() ? Vec3{} : waypoints.front(), Quat{}};
    Measure();
    Vec3 a = waypoints[segment], b = waypoints[(segment + 1) % waypoints.size()];
    float span = cumulative_[segment + 1] - cumulative_[segment];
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
