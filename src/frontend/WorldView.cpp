/*
 * Paints one frame of the world as a flat map, back to front, from the engine's current objects.
 * Draw lays the ground or the showroom floor, sorts the objects the map's looks know into five
 * layers, hands each to WorldSprites, and puts the destination markers on top. The routes'
 * destinations steer several steps: they brighten a trigger, ring a place without one and point to
 * what the free area leaves out. Nothing is kept between frames except the reference to the looks,
 * which must outlive the view.
 */
#include "frontend/WorldView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "frontend/Colour.h"
#include "frontend/GroundMarks.h"
#include "frontend/WorldColours.h"
#include "frontend/MapLook.h"
#include "frontend/Painter.h"
#include "frontend/WorldSprites.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kits/CarController.h"
#include "platform/kits/MiniMapRoute.h"

namespace brenko {

namespace {


constexpr float kTurntableMetres = 3;
// Added to a trigger's own half width, so that a route ending just beside the volume still counts
// as leading to it.
constexpr float kNextPointSlackMetres = 3;



}  // namespace

bool WorldView::IsNamed(const GameObject& figure) {
    // Only the last character decides: "Enemy0_2" ends in a digit and is one of a crowd, and an
    // empty name counts as unnamed. The cast is needed because isdigit is undefined for a negative
    // char.
    return !figure.name.empty() && !std::isdigit(static_cast<unsigned char>(figure.name.back()));
}

// A destination that no trigger volume drawn marks (the car's door is one,
// drawn while shown) gets rings of its own.
bool WorldView::MarkedByTrigger(Vec3 end, const std::vector<const GameObject*>& triggers) {
    // Asks IsNext with this one destination, so rings and bright triggers follow the same distance
    // rule and a place never gets both or neither.
    for (const GameObject* trigger : triggers)
        if (IsNext(*trigger, {end})) return true;
    return false;
}

// On foot too, when the minimap's own canvas is down, while the place is
// there to reach.
std::vector<const GameObject*> WorldView::DestinationObjects(const Engine& engine) {
    std::vector<const GameObject*> ends;
    // Alive has to come first, as a route may point to nothing or to a destroyed object, which
    // must not be asked whether it is active.
    for (const MiniMapRoute* route : engine.ComponentsOf<MiniMapRoute>())
        if (GameObject* destination = route->destination; Alive(destination) && destination->activeInHierarchy())
            ends.push_back(destination);
    return ends;
}

std::vector<Vec3> WorldView::Destinations(const Engine& engine) {
    std::vector<Vec3> ends;
    for (const GameObject* destination : DestinationObjects(engine)) ends.push_back(destination->transform.position());
    return ends;
}

bool WorldView::IsNext(const GameObject& trigger, const std::vector<Vec3>& destinations) {
    auto box = trigger.GetComponent<BoxCollider>();
    // The reach is a circle round the trigger's position, so its rotation does not matter. A box 4
    // by 10 metres gives 10 / 2 + 3 = 8 metres; a trigger without a box gets 1 + 3 = 4. Height is
    // ignored, as the distance is taken over x and z.
    float reach = (box ? std::max(box->size.x, box->size.z) / 2 : 1) + kNextPointSlackMetres;
    Vec3 at = trigger.transform.position();
    for (Vec3 end : destinations)
        if (std::hypot(end.x - at.x, end.z - at.z) <= reach) return true;
    return false;
}

const GameObject* WorldView::Draw(Painter& painter, const Engine& engine, const WorldCamera& camera,
                                  const SDL_FRect& free, bool vehicles) const {
    if (camera.showroom) {
        DrawShowroom(painter, camera);
    } else {
        painter.Clear(kGroundColour);
        DrawGroundMarks(painter, camera);
        // Districts get a pass of their own before the streets, or their pavement would cover the
        // roads.
        for (const GameObject* o : engine.objects()) {
            if (!o->activeInHierarchy() || o->destroyed()) continue;
            if (std::optional<MapLook::District> district = look_.DistrictOf(*o))
                DrawDistrict(painter, camera, *o, district->size);
        }
        DrawStreets(painter, camera);
    }
    // Drawn in layers: buildings, the ground's marks, the routes, guide
    // arrows, what stands and drives, the figures on top.
    using Drawn = MapLook::Drawn;
    struct Shown {
        const GameObject* object;
        const MapLook::Look* look;
    };
    // Within a layer the engine's object order stays, so of two overlapping objects in one layer
    // the later one is on top.
    std::vector<Shown> layers[5];
    for (const GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        const MapLook::Look* look = look_.LookOf(*o);
        if (!look || (look->draw == Drawn::Vehicle && !vehicles)) continue;
        switch (look->draw) {
            case Drawn::Building: case Drawn::Water: layers[0].push_back({o, look}); break;
            case Drawn::Trigger: case Drawn::Trap: case Drawn::Gate: layers[1].push_back({o, look}); break;
            case Drawn::Arrow: layers[2].push_back({o, look}); break;
            case Drawn::Player: case Drawn::Enemy: case Drawn::Pedestrian: layers[4].push_back({o, look}); break;
            // Vehicles, obstacles, traffic lights and balls land here. So would a new kind, but
            // the drawing switch below has no default, so it needs a case there to be seen.
            default: layers[3].push_back({o, look}); break;
        }
    }
    std::vector<Vec3> destinations = Destinations(engine);
    const GameObject* walker = nullptr;
    CarController* driven = CarController::activePlayerVehicle.get();
    // The car counts as driven only while its engine runs; otherwise this is null, matches no
    // object, and no car gets the ring.
    const GameObject* drivenCar = driven && driven->engineRunning() ? driven->gameObject() : nullptr;
    for (int layer = 0; layer < 5; ++layer) {
        // Routes belong to no object in the layers, so they are slipped in here: over buildings
        // and triggers, under arrows, cars and figures.
        if (layer == 2) DrawRoutes(painter, engine, camera);
        for (auto [o, look] : layers[layer]) {
            // One flag with a meaning for each kind: an open gate, a knocked-over obstacle or a
            // figure that is down.
            bool other = look->InOtherState(*o);
            switch (look->draw) {
                case Drawn::Building: WorldSprites::Building(painter, camera, *o); break;
                case Drawn::Water: WorldSprites::Water(painter, camera, *o); break;
                case Drawn::Trigger: WorldSprites::Trigger(painter, camera, *o, IsNext(*o, destinations)); break;
                case Drawn::Trap: WorldSprites::Trap(painter, camera, *o); break;
                case Drawn::Gate: WorldSprites::Gate(painter, camera, *o, other); break;
                case Drawn::Arrow: WorldSprites::Arrow(painter, camera, *o); break;
                case Drawn::Vehicle: WorldSprites::Vehicle(painter, camera, *o, o == drivenCar, &look_); break;
                case Drawn::Obstacle: case Drawn::TrafficLight:
                    WorldSprites::Obstacle(painter, camera, *o, look->draw == Drawn::TrafficLight, other);
                    break;
                case Drawn::Ball: WorldSprites::Ball(painter, camera, *o); break;
                case Drawn::Player: case Drawn::Enemy: case Drawn::Pedestrian: {
                    bool enemy = look->draw == Drawn::Enemy;
                    // The first player figure in the engine's order is the one returned; any
                    // further one is drawn all the same.
                    if (look->draw == Drawn::Player && !walker) walker = o;
                    WorldSprites::Figure(painter, camera, *o, enemy, look->draw == Drawn::Player, other,
                                         enemy && IsNamed(*o), look_.TitleOf(o->name));
                    break;
                }
            }
        }
    }
    std::vector<const GameObject*> triggers;
    // Traps and gates share this layer but do not count as marks, so a destination inside one
    // still gets its rings.
    for (auto [o, look] : layers[1])
        if (look->draw == Drawn::Trigger) triggers.push_back(o);
    for (Vec3 end : destinations)
        if (!MarkedByTrigger(end, triggers)) WorldSprites::Beacon(painter, camera, end);
    // A second loop, so that the edge markers lie over every beacon.
    for (Vec3 end : destinations) PointOffScreen(painter, camera, end, free);
    return walker;
}

// A destination outside the free part of the screen (off screen, or under
// a banner or a button) gets a marker on that part's edge, on the line from
// its middle towards it.
void WorldView::PointOffScreen(Painter& painter, const WorldCamera& camera, Vec3 destination, const SDL_FRect& free) {
    SDL_FPoint p = camera.ToScreen(destination);
    if (SDL_PointInFRect(&p, &free)) return;
    float cx = free.x + free.w / 2, cy = free.y + free.h / 2, margin = 20;
    float dx = p.x - cx, dy = p.y - cy;
    // The smaller factor stops the line at whichever edge it meets first. With a free part of 800
    // by 600 and a destination 1000 right of and 200 below its middle, the factors are 380 / 1000
    // = 0.38 and 280 / 200 = 1.4, so the marker sits 380 right and 76 down. The tiny minimum
    // avoids dividing by zero when the destination is straight above or beside the middle.
    float t = std::min((free.w / 2 - margin) / std::max(std::fabs(dx), 1e-3f),
                       (free.h / 2 - margin) / std::max(std::fabs(dy), 1e-3f));
    SDL_FPoint at{cx + dx * t, cy + dy * t};
    // The middle lies inside the free part, and points inside have returned above, so the length
    // is not zero here.
    float length = std::hypot(dx, dy), ux = dx / length, uy = dy / length, size = 18;
    SDL_FPoint tip{at.x + ux * size, at.y + uy * size};
    SDL_FPoint left{at.x - uy * size * 0.7f, at.y + ux * size * 0.7f};
    SDL_FPoint right{at.x + uy * size * 0.7f, at.y - ux * size * 0.7f};
    painter.Disc(at, size * 0.9f, {20, 20, 20, 160});
    // `at` lies halfway between left and right, so these four corners draw a triangle whose tip
    // points at the destination.
    painter.Quad({tip, right, at, left}, {255, 210, 40});
}

// A lit floor with a turntable under what the camera looks at.
void WorldView::DrawShowroom(Painter& painter, const WorldCamera& camera) const {
    SDL_Point size = camera.window;
    const int bands = 16;
    for (int i = 0; i < bands; ++i) {
        int fromMiddle = std::abs(i - bands / 2);
        // Brightest in the middle: 58 at band 8, falling by 3 a band to 34 at the top and 37 at
        // the bottom.
        uint8_t shade = uint8_t(58 - fromMiddle * 3);
        float y = float(size.y) * float(i) / bands;
        // One extra pixel of height closes the gaps that rounding could leave between bands.
        painter.Fill({0, y, float(size.x), float(size.y) / bands + 1}, {shade, uint8_t(shade + 4), uint8_t(shade + 12)});
    }
    SDL_FPoint middle = camera.ToScreen(camera.centre);
    float ppm = camera.pixelsPerMetre;
    // Largest disc first, as each later one covers the middle of the last and leaves a ring of it
    // showing.
    painter.Disc(middle, kTurntableMetres * ppm + 6, {20, 22, 28});
    painter.Disc(middle, kTurntableMetres * ppm, {96, 100, 112});
    painter.Disc(middle, kTurntableMetres * ppm * 0.92f, {78, 82, 94});
}

void WorldView::DrawGroundMarks(Painter& painter, const WorldCamera& camera) {
    // Half the window's diagonal in metres, so the marks reach into the corners. At 1280 by 720
    // and 20 pixels a metre that is about 37 metres.
    float reach = std::hypot(float(camera.window.x), float(camera.window.y)) / 2 / camera.pixelsPerMetre;
    // Marks shrink with the zoom but stay at 1.5 pixels or more, so that they do not vanish when
    // zoomed far out.
    float radius = std::max(1.5f, 0.45f * camera.pixelsPerMetre);
    GroundMarks::Near(camera.centre, reach, [&](Vec3 at, float) {
        painter.Disc(camera.ToScreen(at), radius, GroundMarks::kColour);
    });
}

void WorldView::DrawStreets(Painter& painter, const WorldCamera& camera) const {
    for (const MapLook::Road& road : look_.roads) {
        float width = road.width * camera.pixelsPerMetre;
        // Starts at the second point, so a road with fewer than two points draws nothing. A road
        // point's y is the world's z.
        for (size_t i = 1; i < road.points.size(); ++i) {
            SDL_FPoint a = camera.ToScreen({road.points[i - 1].x, 0, road.points[i - 1].y});
            SDL_FPoint b = camera.ToScreen({road.points[i].x, 0, road.points[i].y});
            painter.Line(a, b, kRoadColour, width);
            // Bends are rounded.
            if (i + 1 < road.points.size()) painter.Disc(b, width / 2, kRoadColour);
        }
        // The middle line waits until the whole road is laid, or the next stretch and the discs at
        // the bends would paint over it.
        for (size_t i = 1; i < road.points.size(); ++i)
            painter.Line(camera.ToScreen({road.points[i - 1].x, 0, road.points[i - 1].y}),
                         camera.ToScreen({road.points[i].x, 0, road.points[i].y}), kRoadLineColour,
                         std::max(1.0f, 0.2f * camera.pixelsPerMetre));
    }
}

void WorldView::DrawDistrict(Painter& painter, const WorldCamera& camera, const GameObject& district,
                             SDL_FPoint size) const {
    Vec3 at = district.transform.position();
    if (!camera.Sees(at, std::max(size.x, size.y))) return;
    // North (+z) is up on screen, so the top left corner has the smaller x and the larger z: a
    // district of 40 by 20 at x 100, z 50 starts at x 80, z 60. The district's rotation is not
    // used.
    SDL_FPoint a = camera.ToScreen({at.x - size.x / 2, 0, at.z + size.y / 2});
    float ppm = camera.pixelsPerMetre;
    painter.Fill({a.x, a.y, size.x * ppm, size.y * ppm}, kPavementColour);
}

void WorldView::DrawRoutes(Painter& painter, const Engine& engine, const WorldCamera& camera) const {
    for (const MiniMapRoute* route : engine.ComponentsOf<MiniMapRoute>()) {
        GameObject* start = route->start;
        GameObject* destination = route->destination;
        // Stricter than DestinationObjects, since a line needs its start too: a route whose start
        // is gone draws no line, yet its destination is still marked.
        if (!Alive(start) || !Alive(destination) || !destination->activeInHierarchy()) continue;
        SDL_FPoint a = camera.ToScreen(start->transform.position());
        SDL_FPoint b = camera.ToScreen(destination->transform.position());
        painter.Line(a, b, {40, 200, 255, 200}, 4);
        painter.Disc(b, 8, {40, 200, 255, 230});
    }
}

}  // namespace brenko
