#include "frontend/world3d/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "frontend/WorldCamera.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"

namespace brenko {

namespace {

// Metres behind and above what is followed, and how far ahead it looks.
constexpr float kCarBack = 8.5f, kCarUp = 3.1f, kCarAhead = 6;
constexpr float kWalkBack = 4.2f, kWalkUp = 2.3f, kWalkSide = 0.9f, kWalkAhead = 8;
// Behind the car and over the shoulder the view is narrower than a phone
// camera's usual 60 degrees, so that the street ahead is not stretched at
// the screen's sides.
constexpr float kChaseFovDegrees = 50;
// How fast the smoothed camera closes on where it wants to be (1/s), and
// a jump past which it cuts straight there (a new scene, a seat change).
constexpr float kCatchUpPerSecond = 5;
constexpr float kCutMetres = 25;
// The camera stays this far short of a wall it would pass through.
constexpr float kWallGapMetres = 0.4f;

// Where on the segment from `from` to `to` (0 to 1) it first enters the
// building's box, if it does.
std::optional<float> Enters(const GameObject& building, Vec3 from, Vec3 to) {
    auto box = building.GetComponent<BoxCollider>();
    if (!box) return std::nullopt;
    Pose pose = building.transform.WorldPose();
    Quat inverse = pose.rotation.Inverse();
    Vec3 a = inverse.Rotate(from - pose.position) - box->center, b = inverse.Rotate(to - pose.position) - box->center;
    Vec3 d = b - a, half = box->size * 0.5f;
    float enter = 0, leave = 1;
    const float start[3] = {a.x, a.y, a.z}, step[3] = {d.x, d.y, d.z}, extent[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(step[i]) < 1e-6f) {
            if (std::fabs(start[i]) > extent[i]) return std::nullopt;
            continue;
        }
        float t0 = (-extent[i] - start[i]) / step[i], t1 = (extent[i] - start[i]) / step[i];
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// The eye moved in towards the target where a building stands between them.
Vec3 PulledIn(Vec3 target, Vec3 eye, const std::vector<const GameObject*>& buildings) {
    float nearest = 1;
    float length = (eye - target).Length();
    for (const GameObject* building : buildings)
        if ((building->transform.position() - target).Length() < length + 40)
            if (std::optional<float> t = Enters(*building, target, eye)) nearest = std::min(nearest, *t);
    if (nearest >= 1) return eye;
    float keep = std::max(0.0f, nearest - kWallGapMetres / std::max(length, 1e-3f));
    return target + (eye - target) * keep;
}

}  // namespace

Camera3D ChaseCamera::Follow(const Engine& engine, const WorldCamera& view, std::optional<CutSceneShot> cutScene, float zoom,
                             const std::vector<const GameObject*>& buildings) {
    Camera3D wanted;
    float away = 1 / std::max(zoom, 0.1f);
    const Camera* active = WorldCamera::ActiveCamera(engine);
    if (active) wanted.fovYDegrees = std::clamp(active->fieldOfView, 20.0f, 100.0f);
    double now = engine.time.realtimeSinceStartup;
    if (cutScene) {
        wanted.target = cutScene->place + Vec3{0, 1.2f, 0};
        wanted.eye = cutScene->place + (cutScene->eye - cutScene->place) * away;
        last_.reset();
        return wanted;
    }
    if (view.showroom && active) {
        Pose pose = active->transform().WorldPose();
        wanted.eye = pose.position;
        wanted.target = pose.position + pose.rotation.Rotate({0, 0, 1}) * 5;
        last_.reset();
        return wanted;
    }
    if (!view.subject) {
        if (active) wanted.eye = active->transform().position();
        wanted.target = view.centre;
        return wanted;
    }
    wanted.fovYDegrees = kChaseFovDegrees;
    Pose pose = view.subject->transform.WorldPose();
    Vec3 forward = GroundDirection(pose.rotation.Rotate({0, 0, 1})).value_or(Vec3{0, 0, 1});
    Vec3 right{forward.z, 0, -forward.x};
    Vec3 at = pose.position;
    if (view.driving) {
        wanted.target = at + forward * kCarAhead + Vec3{0, 1.5f, 0};
        wanted.eye = at - forward * (kCarBack * away) + Vec3{0, kCarUp * std::sqrt(away), 0};
    } else {
        wanted.target = at + forward * kWalkAhead + Vec3{0, 1.3f, 0};
        wanted.eye = at - forward * (kWalkBack * away) + right * kWalkSide + Vec3{0, kWalkUp, 0};
    }
    Camera3D smooth = Smoothed(wanted, now);
    smooth.eye = PulledIn(at + Vec3{0, 1.6f, 0}, smooth.eye, buildings);
    return smooth;
}

Camera3D ChaseCamera::Smoothed(Camera3D wanted, double now) {
    double seconds = now - lastSeconds_;
    lastSeconds_ = now;
    if (!last_ || seconds <= 0 || (last_->eye - wanted.eye).Length() > kCutMetres) {
        last_ = wanted;
        return wanted;
    }
    float t = 1 - std::exp(-kCatchUpPerSecond * float(seconds));
    last_->eye = Vec3::Lerp(last_->eye, wanted.eye, t);
    last_->target = Vec3::Lerp(last_->target, wanted.target, std::min(1.0f, t * 2));
    last_->fovYDegrees = wanted.fovYDegrees;
    return *last_;
}

}  // namespace brenko
