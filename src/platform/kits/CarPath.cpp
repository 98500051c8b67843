#include "platform/kits/CarPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"

namespace brenko {

namespace {
constexpr float kReplacementDensity = 0.01f;
// Places tried for one car before it is given up.
constexpr int kPlacesTried = 8;
constexpr float kDegreesPerRadian = 57.2957795f;
}  // namespace

void CarPath::Start() { Spawn(); }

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
}

float CarPath::Length() const {
    Measure();
    return cumulative_.back();
}

float CarPath::Wrap(float distance) const {
    float length = Length();
    if (length <= 0) return 0;
    if (!loop) return std::clamp(distance, 0.0f, length);
    float wrapped = std::fmod(distance, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

Pose CarPath::PoseAt(float distance) const { return transform().WorldPose().Compose(LocalPoseAt(distance)); }

Pose CarPath::LocalPoseAt(float distance) const {
    if (Segments() == 0) return {waypoints.empty() ? Vec3{} : waypoints.front(), Quat{}};
    float d = Wrap(distance);
    auto after = std::upper_bound(cumulative_.begin() + 1, cumulative_.end() - 1, d);
    size_t segment = size_t(after - cumulative_.begin()) - 1;
    Vec3 a = waypoints[segment], b = waypoints[(segment + 1) % waypoints.size()];
    float span = cumulative_[segment + 1] - cumulative_[segment];
    float t = span > 0 ? (d - cumulative_[segment]) / span : 0;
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
        .Computed("length", [](CarPath& p) { return double(p.Length()); })
        .Computed("cars", [](CarPath& p) { return int64_t(p.CarDistances().size()); })
        .Op("Spawn", &CarPath::Spawn)
        .Op("SpawnReplacementCar", &CarPath::SpawnReplacementCar)
        .Build();
    return info;
}

}  // namespace brenko
