#include "platform/engine/maths/Math.h"

#include <algorithm>
#include <numbers>

namespace brenko {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Quat AxisAngle(float ax, float ay, float az, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), ax * s, ay * s, az * s};
}

float NormalizeDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}
}  // namespace

std::optional<Vec3> GroundDirection(Vec3 v) {
    float length = std::hypot(v.x, v.z);
    if (length <= 1e-4f) return std::nullopt;
    return Vec3{v.x / length, 0, v.z / length};
}

Quat Quat::Euler(Vec3 d) {
    return AxisAngle(0, 1, 0, d.y) * AxisAngle(1, 0, 0, d.x) * AxisAngle(0, 0, 1, d.z);
}

Vec3 Quat::ToEuler() const {
    float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    // Near straight up or down asin loses most of the angle; the cosine, taken
    // from the terms that also give the yaw, keeps it.
    float cosPitch = std::hypot(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    float pitch = std::atan2(sinPitch, cosPitch);
    float yaw, roll;
    if (std::fabs(sinPitch) > 0.9999f) {
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0;
    } else {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {NormalizeDegrees(pitch * kDegreesPerRadian), NormalizeDegrees(yaw * kDegreesPerRadian),
            NormalizeDegrees(roll * kDegreesPerRadian)};
}

// Taken from the rotation between the two: the acos of their dot product
// reads hundredths of a degree between a rotation and itself.
float Quat::Angle(Quat a, Quat b) {
    Quat between = a.Inverse() * b;
    float sinHalf = std::sqrt(between.x * between.x + between.y * between.y + between.z * between.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(between.w)) * kDegreesPerRadian;
}

namespace {
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

float Dot(Quat a, Quat b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

// b or its negation, whichever lies on a's side: the same orientation,
// reached the shorter way.
Quat Near(Quat a, Quat b) { return Dot(a, b) < 0 ? Quat{-b.w, -b.x, -b.y, -b.z} : b; }
}  // namespace

Quat Quat::Normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-12f) return {};
    return {w / length, x / length, y / length, z / length};
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    float la = a.Length(), lb = b.Length();
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vec3 ua = a * (1 / la), ub = b * (1 / lb);
    float cosAngle = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    float length = la + (lb - la) * t;
    if (angle < 1e-5f) return Lerp(ua, ub, t) * length;
    // The direction perpendicular to ua in the plane of the two; opposite
    // directions have no such plane, so any perpendicular serves.
    Vec3 side = ub - ua * cosAngle;
    if (side.Length() < 1e-6f) side = std::fabs(ua.x) < 0.9f ? Vec3{0, -ua.z, ua.y} : Vec3{-ua.z, 0, ua.x};
    side = side * (1 / side.Length());
    float turned = angle * t;
    return (ua * std::cos(turned) + side * std::sin(turned)) * length;
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    b = Near(a, b);
    return Quat{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    b = Near(a, b);
    float cosAngle = std::clamp(Dot(a, b), -1.0f, 1.0f);
    if (cosAngle > 0.9995f) return Lerp(a, b, t);
    float angle = std::acos(cosAngle);
    float wa = std::sin((1 - t) * angle) / std::sin(angle), wb = std::sin(t * angle) / std::sin(angle);
    return Quat{a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb}.Normalized();
}

}  // namespace brenko
