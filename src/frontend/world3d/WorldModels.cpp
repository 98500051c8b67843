/*
 * Turns the engine's objects into the simple shapes of one frame's ModelBatch. Streets are laid
 * out once at construction. Each frame Collect must run first, listing the active objects that
 * have a look; Build then culls them against the camera and passes each to Object, which draws it
 * by kind. Track keeps motion between frames, keyed by object and dated by frame_, to drive
 * strides, rolling wheels and falls. Name tags are only gathered here, for the caller to draw over
 * the picture.
 */
#include "frontend/world3d/WorldModels.h"

#include <algorithm>
#include <cmath>

#include "frontend/GroundMarks.h"
#include "frontend/VehicleParts.h"
#include "frontend/WorldColours.h"
#include "frontend/WorldView.h"
#include "frontend/world3d/CarModel.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/kits/CarController.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/MiniMapRoute.h"

namespace brenko {

namespace {

using Drawn = MapLook::Drawn;

// Used for a vehicle without a solid box collider: width, height, length.
constexpr Vec3 kCarSize{2, 1.5f, 4.5f};
constexpr float kFallSeconds = 0.5f;
// Half a swing cycle: over this distance a leg swings out to one side and back to the middle.
constexpr float kStrideMetres = 1.4f;
// Road layers: the road's top, its markings, a route over it.
constexpr float kRoadTop = 0.04f, kMarkTop = 0.05f;
constexpr float kDashMetres = 3, kDashGapMetres = 3;
// How far from the camera things cast their shadows.
constexpr float kShadowMetres = 80;
constexpr Vec3 kOverHead{0, 2.2f, 0};

Quat AboutX(float degrees) { return Quat::Euler({degrees, 0, 0}); }
Quat AboutY(float degrees) { return Quat::Euler({0, degrees, 0}); }
Quat AboutZ(float degrees) { return Quat::Euler({0, 0, degrees}); }

// The object's frame on the ground (its pose, upright).
Mat4 Frame(const GameObject& object) {
    Pose pose = object.transform.WorldPose();
    return Mat4::Placed(pose.position, pose.rotation);
}

// The part is scaled, then turned, then moved, all inside `frame`. The frame itself must carry no
// scale, or it would stretch both the part and its offset.
Mat4 Part(const Mat4& frame, Vec3 at, Vec3 size, Quat turn = {}) { return frame * Mat4::Placed(at, turn, size); }

// A trigger box marks a zone and not a body, so here it counts as no box at all.
Vec3 BoxSize(const GameObject& object, Vec3 fallback) {
    auto box = object.GetComponent<BoxCollider>();
    return box && !box->isTrigger ? box->size : fallback;
}

// Half the box's diagonal: a sphere of this radius round the middle holds the box however it is
// turned.
float Radius(Vec3 size) { return size.Length() / 2; }

// Whether an object that stood up is still upright (physics may have laid it down itself).
bool Upright(const GameObject& object) { return object.transform.rotation().Rotate({0, 1, 0}).y > 0.9f; }

// Brenko holds his weapon out while an enemy close by is after him.
bool Fighting(const Engine& engine, const GameObject& player) {
    // Measured in a straight line, height included; the first enemy in range settles the answer.
    constexpr float kFightMetres = 30;
    for (EnemyAI* enemy : engine.ComponentsOf<EnemyAI>()) {
        if (!enemy->isActiveAndEnabled()) continue;
        EnemyAI::State state = enemy->state();
        if (state != EnemyAI::State::Chase && state != EnemyAI::State::Attack) continue;
        if ((enemy->transform().position() - player.transform.position()).Length() < kFightMetres) return true;
    }
    return false;
}

}  // namespace

WorldModels::WorldModels(const MapLook& look) : look_(look) { BuildStreets(); }

// Fills streets_ for good: Build only reads it, and a second call would lay each road twice. Each
// pair of neighbouring points becomes a box turned to run along it, with dashes on top and a disc
// at its far end.
void WorldModels::BuildStreets() {
    for (const MapLook::Road& road : look_.roads) {
        for (size_t i = 1; i < road.points.size(); ++i) {
            Vec3 a{road.points[i - 1].x, 0, road.points[i - 1].y}, b{road.points[i].x, 0, road.points[i].y};
            Vec3 along = b - a;
            float length = along.Length();
            // Points that coincide give no direction to turn to, and the dashes below divide by
            // the length.
            if (length < 1e-3f) continue;
            float yaw = YawDegrees(along);
            Quat turn = AboutY(yaw);
            Vec3 middle = (a + b) * 0.5f;
            // The markings before the road under them: drawn first, they hide it.
            for (float d = kDashGapMetres / 2; d + kDashMetres < length; d += kDashMetres + kDashGapMetres) {
                // A 20 m segment gets dashes starting at 1.5, 7.5 and 13.5; one at 19.5 would run
                // past the end. A segment of 4.5 m or less gets none.
                Vec3 at = a + along * ((d + kDashMetres / 2) / length);
                streets_.push_back({Shape::Box, Mat4::Placed(at + Vec3{0, kMarkTop - 0.005f, 0}, turn, {0.2f, 0.01f, kDashMetres}),
                                    kRoadLineColour, at, kDashMetres});
            }
            // The road fills heights 0 to 0.04 and the dashes 0.04 to 0.05. The discs stop at
            // 0.036, so their tops do not share the road's plane, which would flicker. Half the
            // length plus the width is a culling radius that takes in the corners too.
            streets_.push_back({Shape::Box, Mat4::Placed(middle + Vec3{0, kRoadTop / 2, 0}, turn, {road.width, kRoadTop, length}),
                                kRoadColour, middle, length / 2 + road.width});
            // Rounded bends and ends.
            streets_.push_back({Shape::Cylinder, Mat4::Placed(b + Vec3{0, kRoadTop / 2 - 0.002f, 0}, {}, {road.width, kRoadTop - 0.004f, road.width}),
                                kRoadColour, b, road.width});
        }
    }
}

// The lists hold bare pointers, good only while the objects live, so they are rebuilt before each
// Build. A district without a look goes into districts_ alone. Buildings are listed a second time
// because the caller hands them to the camera before Build runs.
void WorldModels::Collect(const Engine& engine) {
    shown_.clear();
    buildings_.clear();
    districts_.clear();
    for (const GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        if (std::optional<MapLook::District> district = look_.DistrictOf(*o)) districts_.push_back({o, *district});
        const MapLook::Look* look = look_.LookOf(*o);
        if (!look) continue;
        shown_.push_back({o, look});
        if (look->draw == Drawn::Building) buildings_.push_back(o);
    }
}

// Runs only for objects that passed Build's culling. One that leaves the view therefore starts
// afresh on its return: its stride is back at zero and, if it is down, it lies there already.
WorldModels::Motion& WorldModels::Track(const GameObject& object, bool down, double now) {
    Vec3 at = object.transform.position();
    auto [it, fresh] = motion_.try_emplace(&object);
    Motion& m = it->second;
    // frame_ grows by one with each Build, so an object last seen in frame 10 carries on in frame
    // 11, but in frame 12 it has missed one and starts anew.
    fresh = fresh || m.seen + 1 < frame_;
    if (fresh) m = Motion{at, 0, std::nullopt, 0};
    Vec3 step = at - m.last;
    // Only movement over the ground counts as distance walked or rolled; going up or down does not
    // swing the legs.
    step.y = 0;
    // A jump (a respawn, a new seat) is no walk.
    if (step.Length() < 5) m.travelled += step.Length();
    m.last = at;
    m.seen = frame_;
    // What is down when first seen (a picture taken now and then) has
    // fallen already.
    if (!down) m.downSince.reset();
    else if (!m.downSince) m.downSince = fresh ? now - kFallSeconds : now;
    return m;
}

// With kFallSeconds at 0.5, a quarter of a second after going down gives 0.5, and from half a
// second on it stays 1. This is why Track dates a fall back by kFallSeconds when it should show as
// finished.
float WorldModels::Fallen(const Motion& motion, double now) const {
    if (!motion.downSince) return 0;
    return std::clamp(float(now - *motion.downSince) / kFallSeconds, 0.0f, 1.0f);
}

void WorldModels::Build(const Engine& engine, const Camera3D& camera, float aspect, const std::vector<StandIn>& standIns,
                        const std::vector<StagedCar>& cars, std::optional<Vec3> showroom, ModelBatch& batch) {
    // Has to come before Object, since Track finds missed frames by comparing with this count.
    ++frame_;
    batch.Clear();
    nameTags_.clear();
    // The showroom takes the place of streets, districts and ground; the objects in shown_ are
    // still drawn inside it.
    if (showroom) Showroom(*showroom, batch);
    else
        for (const Placed& p : streets_)
            if (camera.Sees(p.centre, p.radius, aspect)) batch.Add(p.shape, p.place, p.colour, false);
    for (auto& [object, footprint] : districts_)
        if (!showroom && camera.Sees(object->transform.position(), std::max(footprint.size.x, footprint.size.y), aspect))
            District(*object, footprint, batch);
    // Looked up once for the frame and passed on, so that each trigger can tell whether it is the
    // next goal.
    std::vector<Vec3> destinations = WorldView::Destinations(engine);
    for (const Shown& shown : shown_) {
        const GameObject& o = *shown.object;
        // While staged cars are given, the world's own vehicles stay hidden.
        if (shown.look->draw == Drawn::Vehicle && !cars.empty()) continue;
        Vec3 size = BoxSize(o, {3, 3, 3});
        // A goal's column stands 40 high, so its sphere must reach that far, or the column would
        // vanish as soon as its foot left the picture. The others get at least 3, which leaves
        // room for parts that stick out of a small collider.
        float reach = shown.look->draw == Drawn::Trigger ? 40 : std::max(Radius(size), 3.0f);
        if (!camera.Sees(o.transform.position() + Vec3{0, size.y / 2, 0}, reach, aspect)) continue;
        // ModelBatch::Add combines this with each part's own castsShadow, so it must be set before
        // Object adds the parts.
        batch.shadowsHere = (o.transform.position() - camera.eye).Length() < kShadowMetres;
        Object(engine, shown, destinations, batch);
    }
    // Back on for the staged figures below and for the park trees of the next Build: Clear empties
    // the lists but leaves this flag as it is.
    batch.shadowsHere = true;
    for (const StandIn& s : standIns) {
        float yaw = YawDegrees(s.forward);
        Figure(Mat4::Placed(s.at, AboutY(yaw)), FigureColour(s.enemy, s.player), 0, 0, false, batch);
    }
    for (const StagedCar& car : cars)
        if (camera.Sees(car.at, StagedCar::kSize.z, aspect)) CarModel::Staged(car, batch);
    Routes(engine, camera, batch);
    // The ground goes last: what stands on it hides most of it.
    if (!showroom) {
        GroundMarks(camera, aspect, batch);
        // The ground's top lies at height 0 and its middle stays under the eye, so it never runs
        // out as the camera travels. With farMetres at 200 it is 600 wide and reaches 300 to each
        // side, past the draw distance.
        Vec3 under = camera.eye;
        batch.Add(Shape::Box, Mat4::Placed({under.x, -0.5f, under.z}, {}, {3 * camera.farMetres, 1, 3 * camera.farMetres}),
                  kGroundColour, false);
    }
    // What was not seen for a while is forgotten.
    if (frame_ % 600 == 0)
        std::erase_if(motion_, [&](const auto& entry) { return entry.second.seen + 600 < frame_; });
}

// The grass tufts near the eye, flat on the ground under the pavements and
// roads (which stand higher), as the map from above draws them.
void WorldModels::GroundMarks(const Camera3D& camera, float aspect, ModelBatch& batch) {
    constexpr float kReach = 70;
    brenko::GroundMarks::Near(camera.eye, kReach, [&](Vec3 at, float turn) {
        if (!camera.Sees(at, 1, aspect)) return;
        // The top is at 0.012, below the pavement's 0.02 and the road's 0.04, so either one covers
        // a tuft where they overlap.
        batch.Add(Shape::Box, Mat4::Placed(at + Vec3{0, 0.006f, 0}, AboutY(turn), {0.9f, 0.012f, 0.5f}),
                  brenko::GroundMarks::kColour, false);
    });
}

void WorldModels::Object(const Engine& engine, const Shown& shown, const std::vector<Vec3>& destinations,
                         ModelBatch& batch) {
    const GameObject& o = *shown.object;
    double now = engine.time.time;
    // What the other state means depends on the kind: down for a figure, knocked over for an
    // obstacle or a traffic light, open for a gate.
    bool other = shown.look->InOtherState(o);
    Mat4 frame = Frame(o);
    switch (shown.look->draw) {
        case Drawn::Building: {
            auto box = o.GetComponent<BoxCollider>();
            // The tint follows from the object's name: a red part above 150 picks the warm wall,
            // anything else the grey-blue one.
            Colour wall = Colour::FromName(o.name).r > 150 ? Colour{196, 170, 150} : Colour{170, 176, 188};
            batch.Add(Shape::Walls, Part(frame, box->center, box->size), wall);
            // Walls have no top, so this slab closes the building: 0.4 thick, half of it above the
            // walls' edge, and 0.15 over on each side.
            batch.Add(Shape::Box, Part(frame, box->center + Vec3{0, box->size.y / 2, 0}, {box->size.x + 0.3f, 0.4f, box->size.z + 0.3f}),
                      wall.Darker(0.75f));
            break;
        }
        case Drawn::Vehicle: {
            CarController* driven = CarController::activePlayerVehicle.get();
            // Only the player's active vehicle, and only with its engine running, takes the
            // steering input; the wheels of the others point straight ahead.
            bool isDriven = driven && driven->gameObject() == &o && driven->engineRunning();
            float steer = isDriven ? engine.input.GetAxis("Horizontal") : 0;
            Vehicle(o, Track(o, false, now), steer, batch);
            break;
        }
        case Drawn::Player: case Drawn::Enemy: case Drawn::Pedestrian: {
            bool enemy = shown.look->draw == Drawn::Enemy, player = shown.look->draw == Drawn::Player;
            Motion& m = Track(o, other, now);
            auto ai = o.GetComponent<EnemyAI>();
            // Whoever has an EnemyAI aims by its state; without one, only the player can aim, when
            // Fighting finds an enemy near. Being down overrules both in the call below.
            bool aims = ai ? ai->state() == EnemyAI::State::Attack : player && Fighting(engine, o);
            Figure(frame, FigureColour(enemy, player), m.travelled, Fallen(m, now), aims && !other, batch);
            if (enemy && !other && WorldView::IsNamed(o)) nameTags_.push_back({look_.TitleOf(o.name), o.transform.position() + kOverHead});
            break;
        }
        case Drawn::Obstacle: case Drawn::TrafficLight: {
            bool light = shown.look->draw == Drawn::TrafficLight;
            // The fall is played only while the object itself still stands. Once physics has
            // tilted it by more than about 26 degrees (cosine 0.9), its frame already carries the
            // tilt, and adding the animation would tip it twice.
            Motion& m = Track(o, other && Upright(o), now);
            Vec3 size = BoxSize(o, {1.2f, 1, 1.2f});
            // Small or flat colliders are raised to a size that can be seen; a traffic light is at
            // least 3.2 tall.
            size = {std::max(size.x, 0.8f), std::max(size.y, light ? 3.2f : 1.0f), std::max(size.z, 0.8f)};
            // It falls over forwards about its foot.
            Mat4 foot = frame * Mat4::Placed({0, 0, 0}, AboutX(90 * Fallen(m, now)));
            if (light) {
                batch.Add(Shape::Cylinder, Part(foot, {0, size.y / 2, 0}, {0.18f, size.y, 0.18f}), {50, 50, 55});
                batch.Add(Shape::Box, Part(foot, {0, size.y - 0.45f, 0}, {0.38f, 0.95f, 0.32f}), {35, 35, 40});
                // On a light 3.2 tall the lamps sit at 3.05, 2.77 and 2.49 and bulge out of the
                // housing's front. Their glow drops to 0 in the other state.
                for (int i = 0; i < 3; ++i)
                    batch.Add(Shape::Sphere, Part(foot, {0, size.y - 0.15f - 0.28f * float(i), 0.17f}, {0.2f, 0.2f, 0.1f}),
                              kLampColours[i], false, other ? 0 : 1);
                break;
            }
            Colour body = other ? kKnockedColour : kObstacleColour;
            batch.Add(Shape::Box, Part(foot, {0, size.y / 2, 0}, size), body);
            // The band stands out by 0.01 on each side; flush with the body, the two would share a
            // plane and flicker.
            batch.Add(Shape::Box, Part(foot, {0, size.y * 0.6f, 0}, {size.x + 0.02f, size.y * 0.15f, size.z + 0.02f}),
                      {245, 245, 240});
            break;
        }
        case Drawn::Ball: {
            auto sphere = o.GetComponent<SphereCollider>();
            float r = sphere ? sphere->radius : 0.5f;
            batch.Add(Shape::Sphere, Mat4::Placed(o.transform.position(), o.transform.rotation(), {2 * r, 2 * r, 2 * r}),
                      {250, 250, 250});
            break;
        }
        case Drawn::Gate: {
            auto box = o.GetComponent<BoxCollider>();
            Vec3 size = box ? box->size : Vec3{8, 4, 2};
            float half = size.x / 2;
            // The posts stand 0.3 beyond the bar's ends, which leaves the opening itself clear.
            for (float side : {-1.0f, 1.0f})
                batch.Add(Shape::Box, Part(frame, {side * (half + 0.3f), 0.75f, 0}, {0.4f, 1.5f, 0.4f}), {60, 60, 66});
            // The bar turns up about its left end once open.
            Mat4 hinge = frame * Mat4::Placed({-half, 1.2f, 0}, AboutZ(other ? 80.0f : 0.0f));
            Colour bar = other ? Colour{60, 200, 90} : Colour{210, 40, 40};
            // Its middle is half a length from the hinge, so the left end stays put while the bar
            // turns.
            batch.Add(Shape::Box, Part(hinge, {half, 0, 0}, {size.x, 0.25f, 0.25f}), bar);
            // The bar is split into eighths, with a stripe centred on each odd mark: on a bar 8
            // long they are 1 wide and sit at 1, 3, 5 and 7 from the hinge.
            for (int stripe = 1; stripe < 8; stripe += 2)
                batch.Add(Shape::Box, Part(hinge, {size.x * float(stripe) / 8, 0, 0}, {size.x / 8, 0.27f, 0.27f}),
                          {245, 245, 245});
            break;
        }
        case Drawn::Trigger: {
            auto box = o.GetComponent<BoxCollider>();
            // Read straight from the collider, because BoxSize passes over a trigger box and would
            // give its fallback.
            Vec3 size = box ? box->size : Vec3{2, 2, 2};
            bool next = WorldView::IsNext(o, destinations);
            Vec3 at = o.transform.position();
            Quat turn = o.transform.rotation();
            float height = next ? 2.5f : 1.5f;
            // Stands on height 0 whatever the object's own height. The alpha puts it in the
            // see-through list, drawn after the solid shapes.
            batch.Add(Shape::Box, Mat4::Placed({at.x, height / 2, at.z}, turn, {size.x, height, size.z}),
                      kTriggerColour.WithAlpha(next ? 0.5f : 0.3f), false, 1);
            if (next)
                batch.Add(Shape::Cylinder, Mat4::Placed({at.x, 20, at.z}, {}, {1.2f, 40, 1.2f}),
                          kTriggerColour.WithAlpha(0.35f), false, 1);
            break;
        }
        case Drawn::Water: {
            auto box = o.GetComponent<BoxCollider>();
            batch.Add(Shape::Box, Part(frame, {0, 0.05f, 0}, {box->size.x, 0.1f, box->size.z}), Colour{40, 90, 160});
            // A see-through block 0.5 wider on each side and 0.8 high, so the thin blue slab shows
            // through it.
            batch.Add(Shape::Box, Part(frame, {0, 0.4f, 0}, {box->size.x + 1, 0.8f, box->size.z + 1}),
                      Colour{150, 150, 140}.WithAlpha(0.5f), false, 0.5f);
            break;
        }
        case Drawn::Trap: {
            // Red and crossed out, low: never a goal's bright column.
            auto box = o.GetComponent<BoxCollider>();
            Vec3 size = box ? box->size : Vec3{2, 2, 2};
            Vec3 at = o.transform.position();
            Quat turn = o.transform.rotation();
            batch.Add(Shape::Box, Mat4::Placed({at.x, 0.6f, at.z}, turn, {size.x, 1.2f, size.z}),
                      Colour{200, 30, 30}.WithAlpha(0.45f), false, 0.8f);
            // Both bars are as long as the zone's diagonal: 5 for a zone of 3 by 4.
            float diagonal = std::hypot(size.x, size.z);
            for (float yaw : {45.0f, -45.0f})
                batch.Add(Shape::Box, Mat4::Placed({at.x, 1.3f, at.z}, turn * AboutY(yaw), {0.5f, 0.3f, diagonal}),
                          Colour{255, 235, 235});
            break;
        }
        case Drawn::Arrow: {
            // Moves the arrow between 2.35 and 2.85 above the object, one round trip in about 2.1
            // seconds.
            float bob = 0.25f * std::sin(float(now) * 3);
            batch.Add(Shape::Arrow, Part(frame, {0, 2.6f + bob, 0}, {1.4f, 1, 1.8f}), kArrowColour, false, 0.6f);
            break;
        }
    }
    // Reached by each kind because the cases break; a return in one of them would leave out its
    // driver's hands.
    Hands(o, batch);
}

// A dark hall with a lit floor and a turntable under the display vehicle.
void WorldModels::Showroom(Vec3 centre, ModelBatch& batch) {
    // The slab's top comes out at 0, the dark disc's at 0.02 and the lighter one's at 0.05, so
    // each shows above the one before.
    Vec3 floor{centre.x, -0.05f, centre.z};
    batch.Add(Shape::Box, Mat4::Placed(floor + Vec3{0, -0.45f, 0}, {}, {60, 1, 60}), {58, 62, 72}, false);
    batch.Add(Shape::Cylinder, Mat4::Placed(floor + Vec3{0, 0.02f, 0}, {}, {7, 0.1f, 7}), {24, 26, 32}, false);
    batch.Add(Shape::Cylinder, Mat4::Placed(floor + Vec3{0, 0.05f, 0}, {}, {6, 0.1f, 6}), {96, 100, 112}, false);
    // Each wall is 32 wide and stands 16 from the middle, so four quarter turns close a square.
    // The lamps hang 5 apart, just in front of the wall's inner face.
    for (int wall = 0; wall < 4; ++wall) {
        Quat turn = AboutY(90.0f * float(wall));
        Vec3 at = floor + turn.Rotate({0, 6, 16});
        batch.Add(Shape::Box, Mat4::Placed(at, turn, {32, 12, 0.5f}), {40, 44, 56}, false);
        for (int lamp = -2; lamp <= 2; ++lamp)
            batch.Add(Shape::Box, Mat4::Placed(floor + turn.Rotate({float(lamp) * 5, 9, 15.6f}), turn, {2.5f, 0.3f, 0.2f}),
                      {255, 245, 220}, false, 1);
    }
}

// The car in its pose, painted and fitted as it shows, its wheels turned
// as far as it rolled.
void WorldModels::Vehicle(const GameObject& car, const Motion& motion, float steer, ModelBatch& batch) const {
    CarModel::Add(Frame(car), BoxSize(car, kCarSize), VehicleParts::Of(car, &look_), motion.travelled, steer, false,
                  batch);
}

// A figure 1.8 m tall: legs and arms swinging with each stride it walked,
// the arms held out ahead when it aims, falling over backwards to lie
// (`fallen` from 0, standing, to 1, lying).
void WorldModels::Figure(const Mat4& frame, Colour colour, float walked, float fallen, bool aims,
                         ModelBatch& batch) const {
    // Turning about the feet, the frame's origin, lays the whole figure down; the limbs and head
    // hang on `body` and follow.
    Mat4 body = frame * Mat4::Placed({0, 0, 0}, AboutX(-90 * fallen));
    // After 0.7 m the swing is at its full 32 degrees, at 1.4 m back to 0, at 2.1 m at -32. It
    // depends on distance and not on time, so a figure that stops holds its pose.
    float swing = fallen > 0 ? 0 : 32 * std::sin(walked / kStrideMetres * 3.14159265f);
    Colour trousers = colour.Darker(0.45f);
    for (float side : {-1.0f, 1.0f}) {
        // Turned at the hip, with the leg hanging below it, so it swings from its top. `side`
        // gives the legs opposite angles, and each arm goes against the leg on its own side.
        Mat4 hip = body * Mat4::Placed({side * 0.12f, 0.9f, 0}, AboutX(side * swing));
        batch.Add(Shape::Box, Part(hip, {0, -0.44f, 0}, {0.17f, 0.88f, 0.2f}), trousers);
        float arm = aims ? -85 : -side * swing;
        Mat4 shoulder = body * Mat4::Placed({side * 0.31f, 1.5f, 0}, AboutX(arm));
        batch.Add(Shape::Box, Part(shoulder, {0, -0.3f, 0}, {0.13f, 0.62f, 0.15f}), colour.Darker(0.8f));
        batch.Add(Shape::Sphere, Part(shoulder, {0, -0.64f, 0}, {0.13f, 0.13f, 0.13f}), kSkinColour);
        // The weapon goes into one hand only, hung on the shoulder's frame so that it follows the
        // raised arm.
        if (aims && side > 0) batch.Add(Shape::Box, Part(shoulder, {0, -0.7f, 0.06f}, {0.07f, 0.3f, 0.14f}), {30, 30, 32});
    }
    batch.Add(Shape::Box, Part(body, {0, 1.22f, 0}, {0.5f, 0.62f, 0.28f}), colour);
    batch.Add(Shape::Sphere, Part(body, {0, 1.68f, 0}, {0.27f, 0.3f, 0.27f}), kSkinColour);
}

void WorldModels::District(const GameObject& district, const MapLook::District& footprint, ModelBatch& batch) const {
    Mat4 frame = Frame(district);
    Colour ground = footprint.park ? Colour{70, 150, 70} : kPavementColour;
    // Its top is at 0.02, above the tufts and under the roads.
    batch.Add(Shape::Box, Part(frame, {0, 0.01f, 0}, {footprint.size.x, 0.02f, footprint.size.y}), ground, false);
    // The park's trees stand in rows over its lawn, the same each frame.
    int columns = std::max(1, int(std::sqrt(float(footprint.trees) * footprint.size.x / footprint.size.y)));
    // Twelve trees on 40 by 30 make 4 columns (the root of 12 * 40 / 30) and 3 rows. At least one
    // column is kept, as a narrow park would round down to 0 and divide by it.
    for (int i = 0; i < footprint.trees; ++i) {
        int row = i / columns, column = i % columns, rows = (footprint.trees + columns - 1) / columns;
        float x = (float(column) + 0.5f) / float(columns) - 0.5f, z = (float(row) + 0.5f) / float(rows) - 0.5f;
        // Shifts, heights and greens come from the tree's index and not from random numbers, or
        // the trees would jump each frame. Tree 0 of the 40 by 30 park lands at x -12.75 - 0.8 =
        // -13.55 and z -8.5.
        Vec3 at{x * footprint.size.x * 0.85f + float((i * 37) % 5 - 2) * 0.4f, 0, z * footprint.size.y * 0.85f};
        float tall = 3.5f + float((i * 53) % 7) * 0.3f;
        batch.Add(Shape::Cylinder, Part(frame, at + Vec3{0, tall / 2, 0}, {0.35f, tall, 0.35f}), {110, 80, 50});
        batch.Add(Shape::Sphere, Part(frame, at + Vec3{0, tall + 0.6f, 0}, {3, 2.6f, 3}), {50, uint8_t(120 + (i * 29) % 40), 55});
    }
}

// The hands where this frame's hand IK put them: on a seated driver's
// steering wheel, which stands between them.
void WorldModels::Hands(const GameObject& object, ModelBatch& batch) const {
    // Walks down the whole tree of children, so `object` is the direct parent of the one with the
    // Animator. An inactive child hides everything below it.
    for (const GameObject* child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (auto animator = child->GetComponent<Animator>()) {
            // The goals are used as world positions: the spheres are placed without the object's
            // frame.
            Animator::IkGoal left = animator->ik(AvatarIKGoal::LeftHand), right = animator->ik(AvatarIKGoal::RightHand);
            for (const Animator::IkGoal& hand : {left, right})
                if (hand.positionWeight > 0)
                    batch.Add(Shape::Sphere, Mat4::Placed(hand.position, {}, {0.12f, 0.12f, 0.12f}), kSkinColour);
            // With only one hand placed there is no telling where the wheel's middle or width
            // would be, so neither wheel nor driver is drawn.
            if (left.positionWeight > 0 && right.positionWeight > 0) {
                Vec3 middle = (left.position + right.position) * 0.5f;
                float across = (left.position - right.position).Length() + 0.1f;
                batch.Add(Shape::Cylinder, Mat4::Placed(middle, object.transform.rotation() * AboutX(70), {across, 0.04f, across}),
                          {25, 25, 28});
                // The driver sits behind the wheel.
                Vec3 seat = middle - object.transform.rotation().Rotate({0, 0.15f, 0.45f});
                batch.Add(Shape::Box, Mat4::Placed(seat, object.transform.rotation(), {0.45f, 0.55f, 0.25f}), kPlayerColour);
                batch.Add(Shape::Sphere, Mat4::Placed(seat + Vec3{0, 0.45f, 0}, {}, {0.25f, 0.28f, 0.25f}), kSkinColour);
            }
        }
        Hands(*child, batch);
    }
}

// The minimap route as a glowing band over the streets, from its start to
// its destination. A destination that no goal volume marks with its bright
// column gets a mark of its own, on foot too, as the map from above has.
void WorldModels::Routes(const Engine& engine, const Camera3D& camera, ModelBatch& batch) const {
    // Taken from shown_ before any culling, so a goal counts as marked even while its column is
    // out of view.
    std::vector<const GameObject*> triggers;
    for (const Shown& shown : shown_)
        if (shown.look->draw == Drawn::Trigger) triggers.push_back(shown.object);
    for (const GameObject* destination : WorldView::DestinationObjects(engine))
        if (!WorldView::MarkedByTrigger(destination->transform.position(), triggers))
            DestinationMark(*destination, camera, engine.time.time, batch);
    for (const MiniMapRoute* route : engine.ComponentsOf<MiniMapRoute>()) {
        if (!route->gameObject()->activeInHierarchy()) continue;
        GameObject* start = route->start;
        GameObject* destination = route->destination;
        // Either end may be unset or destroyed while the route still exists.
        if (!Alive(start) || !Alive(destination)) continue;
        Vec3 a = start->transform.position(), b = destination->transform.position();
        // The band lies flat on the streets, so the heights of its two ends are dropped.
        a.y = b.y = 0;
        Vec3 along = b - a;
        float length = along.Length();
        if (length < 1) continue;
        float yaw = YawDegrees(along);
        // One straight box between the two ends, from height 0.06 to 0.10, clear of the road
        // markings at 0.05.
        batch.Add(Shape::Box, Mat4::Placed((a + b) * 0.5f + Vec3{0, 0.08f, 0}, AboutY(yaw), {0.8f, 0.04f, length}),
                  kRouteColour.WithAlpha(0.55f), false, 1);
    }
}

// An enemy, a car to chase or to get back into: a glowing ring on the
// ground round it and an arrow over it pointing down, turned to the eye,
// in the route's colour, wherever it goes.
void WorldModels::DestinationMark(const GameObject& destination, const Camera3D& camera, double now, ModelBatch& batch) {
    constexpr int kRingPieces = 16;
    constexpr float kRingMinMetres = 1.6f, kRingRoomMetres = 0.8f;
    Vec3 at = destination.transform.position();
    Vec3 size = BoxSize(destination, {1, 1.8f, 1});
    // A car 2 by 4.5 gets 2.25 + 0.8 = 3.05; a person 1 by 1 would get 1.3 and is raised to 1.6.
    float radius = std::max(kRingMinMetres, std::max(size.x, size.z) / 2 + kRingRoomMetres);
    // The side of a regular polygon drawn round the circle, made 5 percent longer so that
    // neighbouring pieces overlap: about 0.67 at a radius of 1.6.
    float piece = 2 * radius * std::tan(3.14159265f / kRingPieces) * 1.05f;
    for (int i = 0; i < kRingPieces; ++i) {
        Quat turn = AboutY(360.0f * float(i) / kRingPieces);
        Vec3 middle = at + turn.Rotate({0, 0.12f, radius});
        batch.Add(Shape::Box, Mat4::Placed(middle, turn, {piece, 0.1f, 0.45f}), kRouteColour, false, 1);
    }
    Vec3 toEye = camera.eye - at;
    float bob = 0.3f * std::sin(float(now) * 3);
    // Starts from the height of a person at least, so the arrow clears a low target too.
    Vec3 over = at + Vec3{0, std::max(size.y, 1.8f) + 2.0f + bob, 0};
    // The arrow shape lies flat and points along +z. The turn about x is applied first and tips it
    // to point down; the turn about y then faces its flat side to the eye.
    batch.Add(Shape::Arrow, Mat4::Placed(over, AboutY(YawDegrees({toEye.x, 0, toEye.z})) * AboutX(90), {1.7f, 1, 2.1f}),
              kRouteColour, false, 1);
}

}  // namespace brenko
