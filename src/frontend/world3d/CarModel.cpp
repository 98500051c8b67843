#include "frontend/world3d/CarModel.h"

#include <algorithm>

#include "frontend/VehicleParts.h"
#include "frontend/WorldColours.h"

namespace brenko {

namespace {

constexpr float kWheelRadius = 0.38f;
constexpr float kMaxSteerDegrees = 28;
// A wreck's front wheels point askew, its body leans and dips to the nose.
constexpr float kWreckSteer = 0.6f;
constexpr float kWreckLeanDegrees = 4, kWreckDipDegrees = 3;
// The folded halves of a wreck's nose, each turned back this far towards
// the dent in its middle.
constexpr float kFoldDegrees = 28;

Quat AboutX(float degrees) { return Quat::Euler({degrees, 0, 0}); }
Quat AboutY(float degrees) { return Quat::Euler({0, degrees, 0}); }
Quat AboutZ(float degrees) { return Quat::Euler({0, 0, degrees}); }

Mat4 Part(const Mat4& frame, Vec3 at, Vec3 size, Quat turn = {}) { return frame * Mat4::Placed(at, turn, size); }

}  // namespace

// Body low between the wheels, the cabin above it (glass all round, so the
// driver's hands show), the wheels steering at the front and turning as
// the car rolls, their rims in the bought colour, the lamps, spoiler and
// plate.
void CarModel::Add(const Mat4& frame, Vec3 size, const VehicleParts& parts, float travelledMetres, float steer,
                   bool wrecked, ModelBatch& batch) {
    float w = size.x, l = size.z, h = std::max(size.y, 1.2f);
    float bodyBottom = 0.28f, bodyTop = bodyBottom + h * 0.42f, roof = h;
    Nose(frame, w, l, bodyBottom, bodyTop, parts.body, wrecked, batch);
    float cabinLength = l * 0.48f, cabinZ = -l * 0.08f;
    batch.Add(Shape::Box, Part(frame, {0, (bodyTop + roof) / 2, cabinZ}, {w * 0.86f, roof - bodyTop, cabinLength}),
              kWindscreenColour.WithAlpha(0.55f));
    batch.Add(Shape::Box, Part(frame, {0, roof, cabinZ}, {w * 0.88f, 0.07f, cabinLength * 1.02f}), parts.body);
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f})
            batch.Add(Shape::Box, Part(frame, {side * w * 0.42f, (bodyTop + roof) / 2, cabinZ + end * cabinLength * 0.48f},
                                       {0.08f, roof - bodyTop, 0.08f}),
                      parts.body.Darker(0.8f), false);
    float rolled = travelledMetres / kWheelRadius * kDegreesPerRadian;
    const float wheelAt[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        Vec3 at{wheelAt[i][0] * (w / 2 - 0.12f), kWheelRadius, wheelAt[i][1] * (l / 2 - 0.85f)};
        float yaw = wheelAt[i][1] > 0 ? steer * kMaxSteerDegrees : 0;
        Quat spin = AboutY(yaw) * AboutX(rolled);
        Quat axle = spin * AboutZ(90);
        batch.Add(Shape::Cylinder, Part(frame, at, {2 * kWheelRadius, 0.3f, 2 * kWheelRadius}, axle), kTyreColour);
        Colour rim = parts.rim[i] >= 0 ? VehicleParts::RimColour(parts.rim[i]) : Colour{150, 150, 155};
        // The rim and its spokes (so that the turning shows) are within the
        // tyre's shadow.
        batch.Add(Shape::Cylinder, Part(frame, at, {kWheelRadius * 1.15f, 0.32f, kWheelRadius * 1.15f}, axle), rim, false);
        batch.Add(Shape::Box, Part(frame, at, {0.34f, 0.12f, kWheelRadius * 1.5f}, spin), rim.Darker(0.6f), false);
        batch.Add(Shape::Box, Part(frame, at, {0.34f, kWheelRadius * 1.5f, 0.12f}, spin), rim.Darker(0.6f), false);
    }
    float lampY = (bodyBottom + bodyTop) / 2 + 0.1f;
    for (float side : {-1.0f, 1.0f}) {
        if (!wrecked)
            batch.Add(Shape::Box, Part(frame, {side * w * 0.32f, lampY, l / 2}, {0.45f, 0.16f, 0.06f}), kHeadlightColour,
                      false, 1);
        batch.Add(Shape::Box, Part(frame, {side * w * 0.34f, lampY, -l / 2}, {0.4f, 0.14f, 0.06f}), kTailLightColour,
                  false, 1);
    }
    int spoiler = parts.spoiler % 4;
    if (spoiler == 1) batch.Add(Shape::Box, Part(frame, {0, bodyTop + 0.07f, -l / 2 + 0.12f}, {w * 0.9f, 0.12f, 0.2f}), kWingColour);
    if (spoiler >= 2) {
        float wingY = bodyTop + 0.38f;
        batch.Add(Shape::Box, Part(frame, {0, wingY, -l / 2 + 0.25f}, {w + 0.2f, 0.06f, 0.42f}), kWingColour);
        for (float side : {-1.0f, 1.0f})
            batch.Add(Shape::Box, Part(frame, {side * w * 0.3f, (bodyTop + wingY) / 2, -l / 2 + 0.25f}, {0.06f, wingY - bodyTop, 0.14f}),
                      kWingColour);
    }
    if (spoiler == 3) batch.Add(Shape::Box, Part(frame, {0, bodyTop + 0.62f, -l / 2 + 0.3f}, {w + 0.1f, 0.05f, 0.3f}), kWingColour);
    if (parts.plate >= 0) {
        Colour plate = parts.plate == 0 ? Colour{245, 245, 245} : VehicleParts::RimColour(parts.plate);
        batch.Add(Shape::Box, Part(frame, {0, bodyBottom + 0.12f, -l / 2 - 0.02f}, {0.55f, 0.14f, 0.04f}), plate);
    }
}

// The body and its bonnet, which slopes a little lower than the boot. A
// wreck's body ends short of the dent, and the two halves of its nose turn
// back into it from the front corners; its bonnet stands up buckled.
void CarModel::Nose(const Mat4& frame, float w, float l, float bodyBottom, float bodyTop, Colour body, bool wrecked,
                    ModelBatch& batch) {
    float middle = (bodyBottom + bodyTop) / 2, high = bodyTop - bodyBottom;
    if (!wrecked) {
        batch.Add(Shape::Box, Part(frame, {0, middle, 0}, {w, high, l}), body);
        batch.Add(Shape::Box, Part(frame, {0, bodyTop, l * 0.3f}, {w * 0.96f, 0.08f, l * 0.38f}), body.Darker(0.9f));
        return;
    }
    float dent = l / 2 * StagedCar::kDent, corner = l / 2 - 0.1f;
    batch.Add(Shape::Box, Part(frame, {0, middle, (dent - l / 2) / 2}, {w, high, dent + l / 2}), body);
    Colour bent = body.Darker(0.75f);
    for (float side : {-1.0f, 1.0f})
        batch.Add(Shape::Box, Part(frame, {side * w / 4, middle, (dent + corner) / 2 - 0.15f}, {w / 2 + 0.1f, high, 0.5f},
                                   AboutY(-side * kFoldDegrees)),
                  bent);
    batch.Add(Shape::Box, Part(frame, {0, bodyTop + 0.22f, l * 0.22f}, {w * 0.9f, 0.08f, l * 0.3f}, AboutX(-24)),
              body.Darker(0.85f));
}

void CarModel::Staged(const StagedCar& car, ModelBatch& batch) {
    VehicleParts parts;
    parts.body = car.paint;
    Quat pose = car.crashed ? car.Turn() * AboutZ(kWreckLeanDegrees) * AboutX(kWreckDipDegrees) : car.Turn();
    Add(Mat4::Placed(car.at, pose), StagedCar::kSize, parts, 0, car.crashed ? kWreckSteer : 0, car.crashed, batch);
    if (car.lampPost) LampPost(car, batch);
}

// A street lamp knocked askew by the car: a post on its foot, leaning away
// from the car and a little aside, its arm out over the street to the lamp.
void CarModel::LampPost(const StagedCar& car, ModelBatch& batch) {
    constexpr float kTall = 6;
    Vec3 foot = car.LampPostFoot();
    batch.Add(Shape::Cylinder, Mat4::Placed(foot + Vec3{0, 0.25f, 0}, {}, {0.45f, 0.5f, 0.45f}), kLampPostColour.Darker());
    Mat4 post = Mat4::Placed(foot, car.Turn() * AboutX(12) * AboutZ(-8));
    batch.Add(Shape::Cylinder, Part(post, {0, kTall / 2, 0}, {0.22f, kTall, 0.22f}), kLampPostColour);
    batch.Add(Shape::Box, Part(post, {0.8f, kTall - 0.1f, 0}, {1.6f, 0.12f, 0.12f}), kLampPostColour);
    batch.Add(Shape::Box, Part(post, {1.5f, kTall - 0.25f, 0}, {0.55f, 0.2f, 0.3f}), kLampPostColour.Darker());
    batch.Add(Shape::Box, Part(post, {1.5f, kTall - 0.37f, 0}, {0.45f, 0.05f, 0.22f}), kHeadlightColour, false, 0.6f);
}

}  // namespace brenko
