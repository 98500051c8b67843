#include "frontend/WorldSprites.h"

#include <algorithm>
#include <cctype>

#include "frontend/Colour.h"
#include "frontend/Inspect.h"
#include "frontend/Painter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

namespace {

constexpr Vec3 kCarSize{2, 1.5f, 4.5f};
constexpr float kFigureRadius = 0.45f;
// Figures and cars stay visible at the driving zoom.
constexpr float kMinFigurePixels = 4;

// An object's place and axes on the ground.
struct Ground {
    Vec3 at, right, forward;
};

Ground GroundOf(const GameObject& object) {
    Pose pose = object.transform.WorldPose();
    Vec3 right = pose.rotation.Rotate({1, 0, 0}), forward = pose.rotation.Rotate({0, 0, 1});
    right.y = forward.y = 0;
    return {pose.position, right, forward};
}

// A box on the ground: `along` and `across` move its centre in the
// object's frame; half extents across (x) and along (z).
void Box(Painter& painter, const WorldCamera& camera, const Ground& g, float across, float along, float halfX,
         float halfZ, Colour colour) {
    Vec3 c = g.at + g.right * across + g.forward * along;
    Vec3 r = g.right * halfX, f = g.forward * halfZ;
    painter.Quad({camera.ToScreen(c - r + f), camera.ToScreen(c + r + f), camera.ToScreen(c + r - f),
                  camera.ToScreen(c - r - f)},
                 colour);
}

Vec3 BoxSize(const GameObject& object, Vec3 fallback) {
    auto box = object.GetComponent<BoxCollider>();
    return box && !box->isTrigger ? box->size : fallback;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The number at the end of a name: "Rim2" is 2.
int Suffix(const std::string& name) {
    size_t at = name.size();
    while (at > 0 && std::isdigit(static_cast<unsigned char>(name[at - 1]))) --at;
    return at == name.size() ? 0 : std::stoi(name.substr(at));
}

// What a vehicle shows of its parts, found by the parts' names.
struct ShownParts {
    bool spoiler = false, plate = false;
    int plateNumber = 0;
    int rim[4] = {-1, -1, -1, -1};
};

void CollectParts(const GameObject& object, int wheel, ShownParts& parts) {
    for (const GameObject* child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        const std::string& name = child->name;
        if (StartsWith(name, "Spoiler") && child->children().empty()) parts.spoiler = true;
        if (StartsWith(name, "Plate") && child->children().empty()) parts.plate = true, parts.plateNumber = Suffix(name);
        int childWheel = StartsWith(name, "Wheel") ? Suffix(name) % 4 : wheel;
        if (StartsWith(name, "Rim") && wheel >= 0) parts.rim[wheel] = Suffix(name);
        CollectParts(*child, childWheel, parts);
    }
}

const Colour kRimColours[] = {{190, 190, 200}, {230, 180, 40}, {220, 50, 50}, {40, 200, 220}};

}  // namespace

void WorldSprites::Vehicle(Painter& painter, const WorldCamera& camera, const GameObject& car) {
    Vec3 size = BoxSize(car, kCarSize);
    float hx = size.x / 2, hz = size.z / 2;
    Ground g = GroundOf(car);
    if (!camera.Sees(g.at, hz + 1)) return;
    ShownParts parts;
    CollectParts(car, -1, parts);
    Colour body = Colour::FromName(car.name);

    Box(painter, camera, g, 0.25f, -0.25f, hx, hz, {0, 0, 0, 70});
    // Wheels poke out at the corners: front left, front right, rear left, rear right.
    const float wheelAt[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (int w = 0; w < 4; ++w) {
        Colour tyre = parts.rim[w] >= 0 ? kRimColours[parts.rim[w] % 4] : Colour{25, 25, 25};
        Box(painter, camera, g, wheelAt[w][0] * (hx - 0.05f), wheelAt[w][1] * (hz - 0.9f), 0.28f, 0.45f, tyre);
    }
    Box(painter, camera, g, 0, 0, hx - 0.1f, hz, body);
    Box(painter, camera, g, 0, hz * 0.35f, hx * 0.8f, hz * 0.18f, {30, 45, 70});  // windscreen
    Box(painter, camera, g, 0, -hz * 0.45f, hx * 0.75f, hz * 0.12f, body.Darker(0.6f));  // rear window
    Box(painter, camera, g, -hx * 0.65f, hz - 0.1f, 0.25f, 0.1f, {255, 250, 200});  // headlights
    Box(painter, camera, g, hx * 0.65f, hz - 0.1f, 0.25f, 0.1f, {255, 250, 200});
    if (parts.spoiler) Box(painter, camera, g, 0, -hz + 0.15f, hx + 0.1f, 0.18f, {20, 20, 20});
    if (parts.plate) {
        Colour plate = parts.plateNumber == 0 ? Colour{245, 245, 245} : kRimColours[parts.plateNumber % 4];
        Box(painter, camera, g, 0, -hz - 0.08f, 0.5f, 0.12f, plate);
    }
}

void WorldSprites::Figure(Painter& painter, const WorldCamera& camera, const GameObject& figure, bool enemy,
                          bool player, bool down) {
    Ground g = GroundOf(figure);
    if (!camera.Sees(g.at, 2)) return;
    Colour colour = player ? Colour{40, 120, 255} : enemy ? Colour{210, 40, 40} : Colour{240, 200, 60};
    if (down) {
        // Lying along the heading: head at the front.
        Box(painter, camera, g, 0, 0, 0.3f, 0.9f, colour.Darker(0.6f));
        painter.Disc(camera.ToScreen(g.at + g.forward * 0.9f), std::max(2.0f, 0.25f * camera.pixelsPerMetre),
                     {230, 190, 160});
        return;
    }
    float radius = std::max(kMinFigurePixels, kFigureRadius * camera.pixelsPerMetre);
    SDL_FPoint at = camera.ToScreen(g.at);
    if (player) painter.Disc(at, radius + 2, {255, 255, 255});
    painter.Disc(at, radius, colour);
    painter.Disc(camera.ToScreen(g.at + g.forward * kFigureRadius), std::max(1.5f, radius * 0.35f), {30, 30, 30});
}

void WorldSprites::Obstacle(Painter& painter, const WorldCamera& camera, const GameObject& obstacle) {
    Ground g = GroundOf(obstacle);
    if (!camera.Sees(g.at, 3)) return;
    auto box = obstacle.GetComponent<BoxCollider>();
    Vec3 size = box ? box->size : Vec3{1.5f, 1, 1.5f};
    Box(painter, camera, g, 0, 0, size.x / 2, size.z / 2, {235, 130, 30});
    Box(painter, camera, g, 0, 0, size.x / 2 * 0.9f, 0.08f, {40, 30, 20});
    Box(painter, camera, g, 0, 0, 0.08f, size.z / 2 * 0.9f, {40, 30, 20});
}

void WorldSprites::Ball(Painter& painter, const WorldCamera& camera, const GameObject& ball) {
    auto sphere = ball.GetComponent<SphereCollider>();
    float radius = sphere ? sphere->radius : 0.5f;
    Vec3 at = ball.transform.position();
    if (!camera.Sees(at, radius)) return;
    painter.Disc(camera.ToScreen(at), std::max(2.0f, radius * camera.pixelsPerMetre), {250, 250, 250});
}

void WorldSprites::Trigger(Painter& painter, const WorldCamera& camera, const GameObject& trigger) {
    auto box = trigger.GetComponent<BoxCollider>();
    Ground g = GroundOf(trigger);
    Vec3 size = box ? box->size : Vec3{2, 2, 2};
    if (!camera.Sees(g.at, std::max(size.x, size.z))) return;
    auto gate = Inspect::Find(trigger, "Animator");
    if (auto gateOpen = Inspect::BoolField(gate, "Gate")) {
        bool open = *gateOpen;
        Box(painter, camera, g, 0, 0, size.x / 2, 0.3f, open ? Colour{60, 200, 90, 120} : Colour{200, 40, 40, 230});
        return;
    }
    Box(painter, camera, g, 0, 0, size.x / 2, size.z / 2, {255, 230, 60, 60});
    Box(painter, camera, g, 0, 0, size.x / 4, size.z / 4, {255, 230, 60, 90});
}

void WorldSprites::Arrow(Painter& painter, const WorldCamera& camera, const GameObject& arrow) {
    Ground g = GroundOf(arrow);
    if (!camera.Sees(g.at, 4)) return;
    float s = std::max(2.5f, 14 / camera.pixelsPerMetre);
    Colour green{60, 230, 90, 230};
    Vec3 tip = g.at + g.forward * s, left = g.at - g.right * (s * 0.6f), right = g.at + g.right * (s * 0.6f);
    painter.Quad({camera.ToScreen(tip), camera.ToScreen(right), camera.ToScreen(g.at), camera.ToScreen(left)}, green);
    Box(painter, camera, g, 0, -s * 0.4f, s * 0.2f, s * 0.4f, green);
}

}  // namespace brenko
