/*
 * Turns pointer drags into two angles and moves the camera toward the pose they describe. The drag
 * surface's events only set or clear isDrag; Update reads it, first changing the angles in Turn,
 * then gliding in GlideToGoal. The fields `rotation` and `position` hold the goal, not the
 * camera's current pose.
 */
#include "world/MouseOrbitScript.h"

#include <algorithm>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/EventTrigger.h"

namespace brenko {

namespace {
// The drag gains are per frame: a phone engine's pointer axes are scaled so.
constexpr float kAxisScale = 0.02f;
// With no drag the camera circles at this share of the horizontal gain.
constexpr float kIdleShare = 0.01f;
}  // namespace

void MouseOrbitScript::Start() {
    Vec3 angles = gameObject()->transform.eulerAngles();
    // The names cross over: x is the turn about the vertical axis and y the pitch, so the orbit
    // begins from the angles the camera has in the scene.
    x = angles.y;
    y = angles.x;
    HandleDragEvent();
    // Keeps physics from turning a camera that this script poses itself.
    if (auto* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
    engine().time.timeScale = 1;
}

// The listeners stay on the surface for its whole life.
void MouseOrbitScript::HandleDragEvent() {
    // Only the first surface found is used. Every call appends another pair of listeners.
    std::vector<EventTrigger*> surfaces = engine().ComponentsOf<EventTrigger>();
    if (surfaces.empty()) {
        engine().log.Error("MouseOrbitScript on " + gameObject()->name + ": the scene has no drag surface");
        return;
    }
    EventTrigger* surface = surfaces.front();
    surface->onDrag.push_back(CallWhileLive(this, &MouseOrbitScript::OnPointerDrag));
    surface->onEndDrag.push_back(CallWhileLive(this, &MouseOrbitScript::OnEndDrag));
}

void MouseOrbitScript::OnPointerDrag() {
    engine().log.Info("Drag");
    isDrag = true;
}

void MouseOrbitScript::OnEndDrag() { isDrag = false; }

// Wraps once each way, then clamps; below min wins over above max.
float MouseOrbitScript::ClampAngle(float angle, float min, float max) {
    // With limits -20 and 80, -370 becomes -10 and passes, while 800 becomes 440 after its single
    // wrap and is cut to 80.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void MouseOrbitScript::Update() {
    Turn();
    GlideToGoal();
}

void MouseOrbitScript::Turn() {
    if (isDrag) {
        // At xSpeed 250 an axis value of 1 turns the camera 5 degrees in that frame.
        x += engine().input.GetAxis("Mouse X") * xSpeed * kAxisScale;
        y -= engine().input.GetAxis("Mouse Y") * ySpeed * kAxisScale;
    } else {
        // At xSpeed 250 this is 0.05 degrees per frame, or 3 degrees a second at 60 frames.
        x += xSpeed * kIdleShare * kAxisScale;
    }
    // Only the pitch is limited; x may grow freely, since full turns repeat.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void MouseOrbitScript::GlideToGoal() {
    rotation = Quat::Euler({y, x, 0});
    Vec3 centre = target ? target->transform.position() : Vec3{};
    // Starts `distance` behind the centre along z and swings that offset round, so the camera
    // faces the centre. Without a target the centre is the world origin.
    position = rotation.Rotate({0, 0, -distance}) + centre;
    Transform& camera = gameObject()->transform;
    // The clamp stops long frames from overshooting: at lerpSpeed 15, 0.02 s covers 0.3 of the
    // way, while 0.1 s would give 1.5 and is held at 1.
    float t = std::clamp(lerpSpeed * float(engine().time.deltaTime), 0.0f, 1.0f);
    camera.SetPose({Vec3::Lerp(camera.position(), position, t), Quat::Lerp(camera.rotation(), rotation, t)});
}

const TypeInfo& MouseOrbitScript::describe() {
    static const TypeInfo info = TypeBuilder<MouseOrbitScript>("MouseOrbitScript")
        .Field("target", &MouseOrbitScript::target)
        .Field("distance", &MouseOrbitScript::distance)
        .Field("lerpSpeed", &MouseOrbitScript::lerpSpeed)
        .Field("xSpeed", &MouseOrbitScript::xSpeed)
        .Field("ySpeed", &MouseOrbitScript::ySpeed)
        .Field("yMinLimit", &MouseOrbitScript::yMinLimit)
        .Field("yMaxLimit", &MouseOrbitScript::yMaxLimit)
        .Field("isDrag", &MouseOrbitScript::isDrag)
        .Computed("rotation", [](MouseOrbitScript& s) { return s.rotation.ToEuler(); })
        .Field("position", &MouseOrbitScript::position)
        .Field("x", &MouseOrbitScript::x)
        .Field("y", &MouseOrbitScript::y)
        .Op("HandleDragEvent", &MouseOrbitScript::HandleDragEvent)
        .Op("OnPointerDrag", &MouseOrbitScript::OnPointerDrag)
        .Op("OnEndDrag", &MouseOrbitScript::OnEndDrag)
        .Build();
    return info;
}

}  // namespace brenko
