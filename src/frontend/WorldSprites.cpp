/*
 * Draws the world's objects from above as flat shapes. A method takes the object's place and
 * ground axes, lays its shapes out in metres in that frame, and has WorldCamera turn them into
 * screen places for the Painter. Objects the camera cannot see are skipped before anything is
 * drawn. Later shapes cover earlier ones, so the order of calls within a method is the stacking
 * order. Live vehicles and staged cars share CarOn, and Figure hands over to FigureAt, which needs
 * no object.
 */
#include "frontend/WorldSprites.h"

#include <algorithm>
#include <cmath>

#include "frontend/Colour.h"
#include "frontend/Painter.h"
#include "frontend/VehicleParts.h"
#include "frontend/WorldColours.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

namespace {

// Width, height and length in metres for a car without a solid box collider.
constexpr Vec3 kCarSize{2, 1.5f, 4.5f};
constexpr float kFigureRadius = 0.45f;
// Figures and cars stay visible at the driving zoom.
constexpr float kMinFigurePixels = 6;

// An object's place and axes on the ground.
struct Ground {
    Vec3 at, right, forward;
};

// The object's own x and z axes, turned by its rotation and passed through Flat, become the frame
// that the sprites are laid out in.
Ground GroundOf(const GameObject& object) {
    Pose pose = object.transform.WorldPose();
    return {pose.position, Flat(pose.rotation.Rotate({1, 0, 0})), Flat(pose.rotation.Rotate({0, 0, 1}))};
}

// A box on the ground: `along` and `across` move its centre in the
// object's frame; half extents across (x) and along (z).
void Box(Painter& painter, const WorldCamera& camera, const Ground& g, float across, float along, float halfX,
         float halfZ, Colour colour) {
    Vec3 c = g.at + g.right * across + g.forward * along;
    Vec3 r = g.right * halfX, f = g.forward * halfZ;
    // The corners go round the outline (front left, front right, rear right, rear left); swapping
    // two would make the quad cross itself.
    painter.Quad({camera.ToScreen(c - r + f), camera.ToScreen(c + r + f), camera.ToScreen(c + r - f),
                  camera.ToScreen(c - r - f)},
                 colour);
}

// A trigger box marks an area and not the body, so it gives the fallback just as a missing box
// does.
Vec3 BoxSize(const GameObject& object, Vec3 fallback) {
    auto box = object.GetComponent<BoxCollider>();
    return box && !box->isTrigger ? box->size : fallback;
}

// A car seen from above on `g`, `size` across, high and long. A wreck's
// nose is folded in round its middle (where whatever it hit stands) and its
// headlights are out.
void CarOn(Painter& painter, const WorldCamera& camera, const Ground& g, Vec3 size, const VehicleParts& parts,
           bool driven, bool crumpled) {
    // Half extents: the default car has hx 1 and hz 2.25, the values used in the examples below.
    float hx = size.x / 2, hz = size.z / 2;
    Colour body = parts.body;

    // Drawn first so that the car lies on top of its halo. The floor keeps the halo visible from
    // far off: at 4 pixels per metre 11.25 is raised to 14.
    if (driven) painter.Disc(camera.ToScreen(g.at), std::max(hz * camera.pixelsPerMetre * 1.25f, 14.0f),
                             {255, 255, 255, 60});
    // The shadow's offset is in the car's frame, so it falls to the car's right and rear whichever
    // way the car points.
    Box(painter, camera, g, 0.25f, -0.25f, hx, hz, {0, 0, 0, 70});
    // Wheels poke out at the corners: front left, front right, rear left, rear right.
    const float wheelAt[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int w = 0; w < 4; ++w) {
        // The test has to come before RimColour, which indexes its table with option % 4: a rim of
        // -1 would give a negative index.
        Colour tyre = parts.rim[w] >= 0 ? VehicleParts::RimColour(parts.rim[w]) : kTyreColour;
        // With hx 1 a wheel's centre is 0.95 out and its outer edge 1.23, past the body's side at
        // 0.9, which is drawn over the inner part.
        Box(painter, camera, g, wheelAt[w][0] * (hx - 0.05f), wheelAt[w][1] * (hz - 0.9f), 0.28f, 0.45f, tyre);
    }
    // The body narrows to its nose, so that the front reads at a glance;
    // red lamps mark the back.
    Box(painter, camera, g, 0, -hz * 0.2f, hx - 0.1f, hz * 0.8f, body);
    // The shoulder is where the body's box ends: its centre at -0.2 plus its half length of 0.8
    // makes 0.6 of hz. With hz 2.25 the box runs from -2.25 to 1.35 and the nose from there to
    // 2.25, without a gap. Change these fractions together.
    Vec3 shoulder = g.at + g.forward * (hz * 0.6f), nose = g.at + g.forward * hz;
    Vec3 shoulderLeft = shoulder - g.right * (hx - 0.1f), shoulderRight = shoulder + g.right * (hx - 0.1f);
    Vec3 noseLeft = nose - g.right * (hx * 0.7f), noseRight = nose + g.right * (hx * 0.7f);
    if (crumpled) {
        // The dented outline has six corners, so it is drawn as two quads that share the edge from
        // the middle of the shoulder to the dent.
        Vec3 dent = g.at + g.forward * (hz * StagedCar::kDent);
        Colour bent = body.Darker(0.75f);
        painter.Quad({camera.ToScreen(shoulderLeft), camera.ToScreen(shoulder), camera.ToScreen(dent),
                      camera.ToScreen(noseLeft)}, bent);
        painter.Quad({camera.ToScreen(shoulder), camera.ToScreen(shoulderRight), camera.ToScreen(noseRight),
                      camera.ToScreen(dent)}, bent);
    } else {
        painter.Quad({camera.ToScreen(shoulderLeft), camera.ToScreen(shoulderRight), camera.ToScreen(noseRight),
                      camera.ToScreen(noseLeft)}, body);
    }
    Box(painter, camera, g, -hx * 0.6f, -hz + 0.08f, 0.3f, 0.1f, kTailLightColour);  // tail lights
    Box(painter, camera, g, hx * 0.6f, -hz + 0.08f, 0.3f, 0.1f, kTailLightColour);
    // Covers 0.17 to 0.53 of hz, which keeps it on the body's box and clear of the nose.
    Box(painter, camera, g, 0, hz * 0.35f, hx * 0.8f, hz * 0.18f, kWindscreenColour);  // windscreen
    Box(painter, camera, g, 0, -hz * 0.45f, hx * 0.75f, hz * 0.12f, body.Darker(0.6f));  // rear window
    Colour headlight = crumpled ? Colour{60, 60, 60} : kHeadlightColour;
    Box(painter, camera, g, -hx * 0.5f, hz - 0.12f, 0.22f, 0.1f, headlight);  // headlights
    Box(painter, camera, g, hx * 0.5f, hz - 0.12f, 0.22f, 0.1f, headlight);
    // Spoilers: a lip, a wing standing out past the body, twin wings.
    const Colour wing = kWingColour;
    // Options repeat every four, so 5 looks like 1 and 4 like none. Option 3 passes both of the
    // next two tests and gets its second wing that way.
    if (parts.spoiler % 4 == 1) Box(painter, camera, g, 0, -hz + 0.12f, hx - 0.15f, 0.1f, wing);
    if (parts.spoiler % 4 >= 2) Box(painter, camera, g, 0, -hz + 0.2f, hx + 0.15f, 0.2f, wing);
    if (parts.spoiler % 4 == 3) Box(painter, camera, g, 0, -hz + 0.65f, hx + 0.05f, 0.12f, wing);
    // Plate 0 is white instead of the first rim colour. From 1 on, plates use the rims' table, so
    // 4 wraps round to that first colour.
    if (parts.plate >= 0) {
        Colour plate = parts.plate == 0 ? Colour{245, 245, 245} : VehicleParts::RimColour(parts.plate);
        Box(painter, camera, g, 0, -hz - 0.08f, 0.5f, 0.12f, plate);
    }
}

}  // namespace

void WorldSprites::Vehicle(Painter& painter, const WorldCamera& camera, const GameObject& car, bool driven,
                           const MapLook* paints) {
    Vec3 size = BoxSize(car, kCarSize);
    Ground g = GroundOf(car);
    // The extra metre allows for what stands out past the box. For the default car the radius is
    // 3.25, while the box's corners are about 2.46 from the centre.
    if (!camera.Sees(g.at, size.z / 2 + 1)) return;
    CarOn(painter, camera, g, size, VehicleParts::Of(car, paints), driven, false);
}

// The lamp post in a wreck's nose, knocked askew: its foot, and its arm out
// to the lamp, which leans away from the car.
void WorldSprites::Staged(Painter& painter, const WorldCamera& camera, const StagedCar& car) {
    Quat turn = car.Turn();
    // A staged car brings its own place and turn, so the frame is built from those instead of
    // through GroundOf.
    Ground g{car.at, turn.Rotate({1, 0, 0}), turn.Rotate({0, 0, 1})};
    if (!camera.Sees(g.at, StagedCar::kSize.z / 2 + 1)) return;
    // Left at the defaults, the parts show no spoiler, plate or rims; only the paint is carried
    // over.
    VehicleParts parts;
    parts.body = car.paint;
    CarOn(painter, camera, g, StagedCar::kSize, parts, false, car.crashed);
    if (!car.lampPost) return;
    Vec3 foot = car.LampPostFoot(), lamp = foot + g.forward * 1.2f + g.right * 1.4f;
    float ppm = camera.pixelsPerMetre;
    // Pixel floors here and below keep the post from vanishing when zoomed out: at 5 pixels per
    // metre its 0.16 m would be 0.8 pixels wide, and it is drawn 2 wide.
    painter.Line(camera.ToScreen(foot), camera.ToScreen(lamp), kLampPostColour, std::max(2.0f, 0.16f * ppm));
    painter.Disc(camera.ToScreen(foot), std::max(3.0f, 0.2f * ppm), kLampPostColour.Darker());
    painter.Disc(camera.ToScreen(lamp), std::max(3.0f, 0.35f * ppm), kHeadlightColour);
}

void WorldSprites::Figure(Painter& painter, const WorldCamera& camera, const GameObject& figure, bool enemy,
                          bool player, bool down, bool named, const std::string& label) {
    Ground g = GroundOf(figure);
    // An empty label means the object's own name is shown.
    FigureAt(painter, camera, g.at, g.forward, label.empty() ? figure.name : label, enemy, player, down, named);
}

void WorldSprites::FigureAt(Painter& painter, const WorldCamera& camera, Vec3 position, Vec3 forward,
                            const std::string& name, bool enemy, bool player, bool down, bool named) {
    // The right axis is the heading turned a quarter clockwise as seen from above: heading north
    // (0, 0, 1) gives east (1, 0, 0).
    Ground g{position, {forward.z, 0, -forward.x}, forward};
    if (!camera.Sees(g.at, 2)) return;
    Colour colour = FigureColour(enemy, player);
    if (down) {
        // Lying along the heading: head at the front.
        Box(painter, camera, g, 0, 0, 0.3f, 0.9f, colour.Darker(0.6f));
        painter.Disc(camera.ToScreen(g.at + g.forward * 0.9f), std::max(2.0f, 0.25f * camera.pixelsPerMetre),
                     kSkinColour);
        // Someone lying down gets no outline, name or facing dot.
        return;
    }
    // At 10 pixels per metre the figure's 4.5 pixels are raised to 6; at 20 it keeps its true 9.
    float radius = std::max(kMinFigurePixels, kFigureRadius * camera.pixelsPerMetre);
    SDL_FPoint at = camera.ToScreen(g.at);
    // Two pixels wider than the coloured disc and drawn under it, so that an outline shows: white
    // marks the player.
    painter.Disc(at, radius + 2, player ? Colour{255, 255, 255} : Colour{20, 20, 20});
    painter.Disc(at, radius, colour);
    if (named) {
        float w = 160, h = 22;
        // Centred over the figure with its bottom edge 4 pixels above the disc: for a centre at y
        // 100 and radius 6 the tag runs from 68 to 90.
        SDL_FRect tag{at.x - w / 2, at.y - radius - h - 4, w, h};
        // A dark copy one pixel down and right goes under the name, so that it reads on light
        // ground.
        painter.Text(name, {tag.x + 1, tag.y + 1, w, h}, {0, 0, 0, 200}, 16);
        painter.Text(name, tag, {255, 235, 200}, 16);
    }
    // Shows the heading. Its distance is in metres while the disc has a pixel floor, so zoomed out
    // it moves inwards: at 5 pixels per metre it is 2.25 pixels from the middle of a 6 pixel disc.
    painter.Disc(camera.ToScreen(g.at + g.forward * kFigureRadius), std::max(1.5f, radius * 0.35f), {30, 30, 30});
}

// Standing, an orange block with its cross (a traffic light: a pole with
// its lamps); knocked over (released to physics), lying flat and dull.
void WorldSprites::Obstacle(Painter& painter, const WorldCamera& camera, const GameObject& obstacle, bool light,
                            bool knocked) {
    Ground g = GroundOf(obstacle);
    if (!camera.Sees(g.at, 3)) return;
    auto box = obstacle.GetComponent<BoxCollider>();
    Vec3 size = box ? box->size : Vec3{1.5f, 1, 1.5f};
    // Thin obstacles are drawn at least 0.8 m wide and long.
    float hx = std::max(size.x / 2, 0.4f), hz = std::max(size.z / 2, 0.4f);
    if (knocked) {
        // Fallen along its heading: as long as it was tall.
        float length = std::max(size.y / 2, hz);
        // The length is a half extent, and the centre is moved forward by half of it. A box 3 m
        // tall and less than that in depth has length 1.5 and lies from -0.75 to 2.25; the dark
        // band, centred at 2.1, is just short of the far end.
        Box(painter, camera, g, 0, length / 2, hx, length, kKnockedColour);
        Box(painter, camera, g, 0, length * 1.4f, hx * 0.9f, 0.12f, {60, 45, 30});
        return;
    }
    Box(painter, camera, g, 0.2f, -0.2f, hx, hz, {0, 0, 0, 80});
    if (light) {
        Box(painter, camera, g, 0, 0, hx, hz, {40, 40, 44});
        // The lamps sit at -0.6, 0 and 0.6 of hz, so red is at the back and green at the front.
        for (int i = 0; i < 3; ++i)
            painter.Disc(camera.ToScreen(g.at + g.forward * (float(i - 1) * hz * 0.6f)),
                         std::max(1.5f, hx * 0.5f * camera.pixelsPerMetre), kLampColours[i]);
        return;
    }
    Box(painter, camera, g, 0, 0, hx, hz, kObstacleColour);
    // Two thin bars along the block's own axes make the cross, so it turns with the block; at 0.9
    // of the half extents they stop short of the edges.
    Box(painter, camera, g, 0, 0, hx * 0.9f, 0.08f, {40, 30, 20});
    Box(painter, camera, g, 0, 0, 0.08f, hz * 0.9f, {40, 30, 20});
}

void WorldSprites::Ball(Painter& painter, const WorldCamera& camera, const GameObject& ball) {
    auto sphere = ball.GetComponent<SphereCollider>();
    // A ball without a sphere collider is taken to be 1 m across.
    float radius = sphere ? sphere->radius : 0.5f;
    Vec3 at = ball.transform.position();
    if (!camera.Sees(at, radius)) return;
    painter.Disc(camera.ToScreen(at), std::max(2.0f, radius * camera.pixelsPerMetre), {250, 250, 250});
}

// A bar across the way: red while shut, faint green once open.
void WorldSprites::Gate(Painter& painter, const WorldCamera& camera, const GameObject& gate, bool open) {
    auto box = gate.GetComponent<BoxCollider>();
    Ground g = GroundOf(gate);
    Vec3 size = box ? box->size : Vec3{2, 2, 2};
    if (!camera.Sees(g.at, std::max(size.x, size.z))) return;
    // Only the width comes from the collider: the bar is 0.6 m deep whatever the box's depth. The
    // lower alpha of an open gate lets the ground show through.
    Box(painter, camera, g, 0, 0, size.x / 2, 0.3f, open ? Colour{60, 200, 90, 120} : Colour{200, 40, 40, 230});
}

void WorldSprites::Building(Painter& painter, const WorldCamera& camera, const GameObject& building) {
    // The building must have a BoxCollider: unlike in Gate, there is no fallback size.
    const BoxCollider& box = *building.GetComponent<BoxCollider>();
    Ground g = GroundOf(building);
    float hx = box.size.x / 2, hz = box.size.z / 2;
    // The factor 1.5 is a little over the square root of 2, so even a square's corners are inside
    // the disc: half extents of 10 put them at 14.1, against a radius of 15.
    if (!camera.Sees(g.at, std::max(hx, hz) * 1.5f)) return;
    // 8 m is a low house, 30 m a tower.
    float height = std::clamp((box.size.y - 8) / 22, 0.0f, 1.0f);
    // Taller buildings throw a longer shadow and get a lighter roof. A 19 m one has height 0.5, a
    // shadow offset of 2.5 m and shade 160. The shade stops at 200, so adding 10 for the grey roof
    // still fits a byte.
    float shadow = 1 + height * 3;
    Box(painter, camera, g, shadow, -shadow, hx, hz, {0, 0, 0, 70});
    auto shade = uint8_t(120 + height * 80);
    // The name's colour does no more than choose between a warm roof and a grey one.
    bool warm = Colour::FromName(building.name).r > 150;
    Colour roof = warm ? Colour{shade, uint8_t(shade * 0.8f), uint8_t(shade * 0.7f)} : Colour{shade, shade, uint8_t(shade + 10)};
    // The lighter roof is inset by 0.6 m, which leaves this darker box showing as a rim.
    Box(painter, camera, g, 0, 0, hx, hz, roof.Darker());
    Box(painter, camera, g, 0, 0, hx - 0.6f, hz - 0.6f, roof);
}

void WorldSprites::Trigger(Painter& painter, const WorldCamera& camera, const GameObject& trigger, bool next) {
    auto box = trigger.GetComponent<BoxCollider>();
    Ground g = GroundOf(trigger);
    Vec3 size = box ? box->size : Vec3{2, 2, 2};
    if (!camera.Sees(g.at, std::max(size.x, size.z))) return;
    if (next) {
        // The mission's next point: a beacon seen from afar round a bright volume.
        float beacon = std::max(std::max(size.x, size.z) * camera.pixelsPerMetre, 28.0f);
        // The beacon's radius is the longer side of the box, at least 28 pixels: 2 m at 5 pixels
        // per metre would be 10 and is raised. Its discs go under the volume.
        SDL_FPoint c = camera.ToScreen(g.at);
        painter.Disc(c, beacon, {255, 210, 40, 50});
        painter.Disc(c, beacon * 0.7f, {255, 210, 40, 70});
        Box(painter, camera, g, 0, 0, size.x / 2, size.z / 2, {255, 220, 50, 170});
        Box(painter, camera, g, 0, 0, size.x / 4, size.z / 4, {255, 250, 200, 220});
        return;
    }
    // Both boxes are see-through, so the middle, where they overlap, looks stronger than the edge.
    Box(painter, camera, g, 0, 0, size.x / 2, size.z / 2, {255, 230, 60, 60});
    Box(painter, camera, g, 0, 0, size.x / 4, size.z / 4, {255, 230, 60, 90});
}

void WorldSprites::Water(Painter& painter, const WorldCamera& camera, const GameObject& water) {
    // As for a building, the object must have a BoxCollider.
    const BoxCollider& box = *water.GetComponent<BoxCollider>();
    Ground g = GroundOf(water);
    float hx = box.size.x / 2, hz = box.size.z / 2;
    if (!camera.Sees(g.at, std::max(hx, hz) * 1.5f)) return;
    // The bank reaches 1 m past the water on each side; the water is then drawn over its middle.
    Box(painter, camera, g, 0, 0, hx + 1, hz + 1, {150, 150, 140});
    Box(painter, camera, g, 0, 0, hx, hz, {40, 90, 160});
}

void WorldSprites::Trap(Painter& painter, const WorldCamera& camera, const GameObject& trap) {
    auto box = trap.GetComponent<BoxCollider>();
    Ground g = GroundOf(trap);
    Vec3 size = box ? box->size : Vec3{2, 2, 2};
    if (!camera.Sees(g.at, std::max(size.x, size.z))) return;
    float hx = size.x / 2, hz = size.z / 2;
    Box(painter, camera, g, 0, 0, hx, hz, {200, 30, 30, 150});
    Box(painter, camera, g, 0, 0, hx * 0.8f, hz * 0.8f, {120, 10, 10, 170});
    // The cross, corner to corner.
    float thick = std::max(3.0f, 0.45f * camera.pixelsPerMetre);
    // The first line runs from front left to rear right and the second from front right to rear
    // left. Their ends are built from the trap's axes, so the cross turns with it.
    Vec3 a = g.at - g.right * hx + g.forward * hz, b = g.at + g.right * hx - g.forward * hz;
    Vec3 c = g.at + g.right * hx + g.forward * hz, d = g.at - g.right * hx - g.forward * hz;
    painter.Line(camera.ToScreen(a), camera.ToScreen(b), {255, 235, 235}, thick);
    painter.Line(camera.ToScreen(c), camera.ToScreen(d), {255, 235, 235}, thick);
}

void WorldSprites::Beacon(Painter& painter, const WorldCamera& camera, Vec3 at) {
    if (!camera.Sees(at, 4)) return;
    SDL_FPoint c = camera.ToScreen(at);
    // From 2.2 m across the ground, but never under 18 pixels, so that the point can be found when
    // zoomed out.
    float r = std::max(2.2f * camera.pixelsPerMetre, 18.0f);
    painter.Disc(c, r * 1.4f, {255, 210, 40, 45});
    for (float ring : {1.0f, 0.7f}) {
        const int segments = 24;
        // Stepping by two draws every other one of the 24 segments: 12 dashes of 15 degrees with
        // equal gaps.
        for (int i = 0; i < segments; i += 2) {
            float a0 = float(i) / segments * 6.2831853f, a1 = float(i + 1) / segments * 6.2831853f;
            painter.Line({c.x + std::cos(a0) * r * ring, c.y + std::sin(a0) * r * ring},
                         {c.x + std::cos(a1) * r * ring, c.y + std::sin(a1) * r * ring}, {255, 210, 40, 230},
                         std::max(2.0f, r * 0.12f));
        }
    }
}

void WorldSprites::Arrow(Painter& painter, const WorldCamera& camera, const GameObject& arrow) {
    Ground g = GroundOf(arrow);
    if (!camera.Sees(g.at, 4)) return;
    // The pixel floor is turned into metres because the corners go through ToScreen. At 2 pixels
    // per metre s is 7 m, which is 14 pixels; at 10 the 2.5 m applies, which is 25.
    float s = std::max(2.5f, 14 / camera.pixelsPerMetre);
    Colour green = kArrowColour.WithAlpha(230.0f / 255);
    Vec3 tip = g.at + g.forward * s, left = g.at - g.right * (s * 0.6f), right = g.at + g.right * (s * 0.6f);
    // The arrow's place lies midway along the head's base, so these four corners outline a
    // triangle.
    painter.Quad({camera.ToScreen(tip), camera.ToScreen(right), camera.ToScreen(g.at), camera.ToScreen(left)}, green);
    // The shaft runs from the head's base back to -0.8 s: its centre is at -0.4 s and its half
    // length is 0.4 s, so the two meet without overlapping.
    Box(painter, camera, g, 0, -s * 0.4f, s * 0.2f, s * 0.4f, green);
}

}  // namespace brenko
