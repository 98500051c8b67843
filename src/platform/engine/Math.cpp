#include "platform/engine/Math.h"

#include <algorithm>
#include <numbers>

namespace brenko {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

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

Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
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
    return {NormalizeDegrees(pitch * kRadToDeg), NormalizeDegrees(yaw * kRadToDeg),
            NormalizeDegrees(roll * kRadToDeg)};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Quat p{0, v.x, v.y, v.z};
    Quat r = (*this) * p * Inverse();
    return {r.x, r.y, r.z};
}

// Taken from the rotation between the two: the acos of their dot product
// reads hundredths of a degree between a rotation and itself.
float Quat::Angle(Quat a, Quat b) {
    Quat between = a.Inverse() * b;
    float sinHalf = std::sqrt(between.x * between.x + between.y * between.y + between.z * between.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(between.w)) * kRadToDeg;
}

}  // namespace brenko
