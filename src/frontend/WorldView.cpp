/*
 * Paints one frame of the world from above. Draw lays the backdrop first, either a showroom floor
 * or ground, districts and streets, then sorts the active objects by KindOf into layers and hands
 * them to WorldSprites, so that figures end up on top of vehicles. Route destinations are gathered
 * once a frame and used twice: to brighten the trigger they lead to and to mark the ones off
 * screen. An object's kind and state are worked out afresh from its tag, components, name and
 * children, so nothing here is stored between frames.
 */
#include "frontend/WorldView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "frontend/Colour.h"
#include "frontend/Inspect.h"
#include "frontend/MapLook.h"
#include "frontend/Painter.h"
#include "frontend/WorldSprites.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {

const Colour kGround{86, 120, 72};
const Colour kRoad{70, 72, 78};
const Colour kRoadLine{220, 210, 150};
const Colour kPavement{150, 150, 140};

constexpr float kTurntableMetres = 3;
constexpr float kNextPointSlackMetres = 3;

// A model whose body is drawn with a material of its own: the garage's
// display vehicles.
bool HasBodyModel(const GameObject& o) {
    for (const GameObject* child : o.children())
        if (child->GetComponent<MeshRenderer>()) return true;
    return false;
}

// Dead (no health left), or a pedestrian knocked down: its animator's
// "Population" plays the fall, else its route's mover has stopped.
bool IsDown(const GameObject& figure) {
    // The first source that exists decides alone: a figure with health left is up, whatever its
    // animator or mover says. One with none of the three counts as standing.
    if (auto value = Inspect::NumberField(Inspect::Find(figure, "Health"), "value")) return *value <= 0;
    if (auto fallen = Inspect::BoolField(Inspect::Find(figure, "Animator"), "Population")) return *fallen;
    Component* mover = Inspect::Find(figure, "WaypointMover");
    return mover && !Inspect::Enabled(mover);
}

// A character with a name of its own ("Tormel"), not one of a numbered
// crowd ("HarbourGuard2").
bool IsNamed(const GameObject& figure) {
    // The empty check must come first, as back() needs at least one character. The cast keeps
    // isdigit defined for characters outside ASCII.
    return !figure.name.empty() && !std::isdigit(static_cast<unsigned char>(figure.name.back()));
}

// Where the shown minimap routes lead.
std::vector<Vec3> Destinations(const Engine& engine) {
    std::vector<Vec3> ends;
    for (Component* route : Inspect::All(engine, "MiniMapRoute"))
        if (route->gameObject()->activeInHierarchy())
            if (GameObject* destination = Inspect::ObjectField(route, "destination"))
                ends.push_back(destination->transform.position());
    return ends;
}

// A trigger volume is the mission's next point when a route leads into it
// (or to within a few metres of it).
bool IsNext(const GameObject& trigger, const std::vector<Vec3>& destinations) {
    auto box = trigger.GetComponent<BoxCollider>();
    // The box's longer ground side counts, halved: a 4 by 10 m box reaches 5 + 3 = 8 m from its
    // centre, and a trigger without a box 1 + 3 = 4 m. Height plays no part in the distance below.
    float reach = (box ? std::max(box->size.x, box->size.z) / 2 : 1) + kNextPointSlackMetres;
    Vec3 at = trigger.transform.position();
    for (Vec3 end : destinations)
        if (std::hypot(end.x - at.x, end.z - at.z) <= reach) return true;
    return false;
}

}  // namespace

// The first match wins, so the order matters. Obstacles and balls are asked for before the
// Rigidbody test, which would otherwise make vehicles of those that have a body. A building must
// have its BoxCollider, because WorldSprites::Building dereferences it without a check. A trigger
// whose collider is switched off gets no kind and is not drawn.
WorldView::Kind WorldView::KindOf(const GameObject& o) {
    if (o.tag == "Building" && o.GetComponent<BoxCollider>()) return Kind::Building;
    if (Inspect::Has(o, "ObjectDestroyer")) return Kind::Obstacle;
    if (Inspect::Has(o, "Health")) return Kind::Character;
    if (o.tag == "PeopleHit" || Inspect::BoolField(Inspect::Find(o, "Animator"), "Population")) return Kind::Pedestrian;
    if (o.GetComponent<SphereCollider>()) return Kind::Ball;
    if (Inspect::Has(o, "CarController") || Inspect::Has(o, "Traffic") || o.GetComponent<Rigidbody>() ||
        HasBodyModel(o))
        return Kind::Vehicle;
    if (auto box = o.GetComponent<BoxCollider>(); box && box->isTrigger && box->enabled()) return Kind::Trigger;
    if (o.components().empty() && o.name.find("Arrow") != std::string::npos) return Kind::Arrow;
    return Kind::None;
}

void WorldView::Draw(Painter& painter, const Engine& engine, const WorldCamera& camera) const {
    // buildings; triggers; guide arrows; vehicles and obstacles; figures
    std::vector<const GameObject*> layers[5];
    if (camera.showroom) {
        DrawShowroom(painter, camera);
    } else {
        painter.Clear(kGround);
        // Districts get a pass of their own before the streets, since their pavement would cover
        // any road already drawn.
        for (const GameObject* o : engine.objects()) {
            if (!o->activeInHierarchy() || o->destroyed()) continue;
            SDL_FPoint size;
            if (IsDistrict(*o, size)) DrawDistrict(painter, camera, *o, size);
        }
        DrawStreets(painter, camera);
    }
    for (const GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        switch (KindOf(*o)) {
            case Kind::Building: layers[0].push_back(o); break;
            case Kind::Trigger: layers[1].push_back(o); break;
            case Kind::Arrow: layers[2].push_back(o); break;
            case Kind::Vehicle: case Kind::Obstacle: case Kind::Ball: layers[3].push_back(o); break;
            case Kind::Character: case Kind::Pedestrian: layers[4].push_back(o); break;
            case Kind::None: break;
        }
    }
    for (const GameObject* o : layers[0]) WorldSprites::Building(painter, camera, *o);
    // Used for the triggers here and again for the edge markers at the end.
    std::vector<Vec3> destinations = Destinations(engine);
    for (const GameObject* o : layers[1]) WorldSprites::Trigger(painter, camera, *o, IsNext(*o, destinations));
    DrawRoutes(painter, engine, camera);
    for (const GameObject* o : layers[2]) WorldSprites::Arrow(painter, camera, *o);
    CarController* driven = CarController::activePlayerVehicle.get();
    // The light ring needs a running engine. With no driven car this stays null, which matches no
    // object in the layer.
    const GameObject* drivenCar = driven && driven->engineRunning() ? driven->gameObject() : nullptr;
    for (const GameObject* o : layers[3]) {
        Kind kind = KindOf(*o);
        if (kind == Kind::Vehicle) WorldSprites::Vehicle(painter, camera, *o, o == drivenCar);
        else if (kind == Kind::Obstacle) WorldSprites::Obstacle(painter, camera, *o);
        else WorldSprites::Ball(painter, camera, *o);
    }
    for (const GameObject* o : layers[4]) {
        // Whoever has health and is not tagged as the player is drawn as an enemy; pedestrians are
        // neither enemies nor named.
        bool character = KindOf(*o) == Kind::Character;
        bool player = o->tag == "Player";
        WorldSprites::Figure(painter, camera, *o, character && !player, player, IsDown(*o),
                             character && !player && IsNamed(*o));
    }
    // Drawn last, so that no sprite hides a marker.
    for (Vec3 end : destinations) PointOffScreen(painter, camera, end);
}

// A destination off screen gets a marker on the screen's edge, on the line
// from the middle towards it.
void WorldView::PointOffScreen(Painter& painter, const WorldCamera& camera, Vec3 destination) {
    if (camera.Sees(destination, 0)) return;
    SDL_FPoint p = camera.ToScreen(destination);
    float cx = float(camera.window.x) / 2, cy = float(camera.window.y) / 2, margin = 28;
    float dx = p.x - cx, dy = p.y - cy;
    // The smaller ratio is the border met first. In an 800 by 600 window a point at (1200, 300)
    // has dx 800 and dy 0, so t is 372 / 800 = 0.465 and the marker sits at x 772, 28 pixels from
    // the edge. The 1e-3 floor avoids dividing by zero when the point lies level with the middle
    // or straight above it.
    float t = std::min((cx - margin) / std::max(std::fabs(dx), 1e-3f), (cy - margin) / std::max(std::fabs(dy), 1e-3f));
    SDL_FPoint at{cx + dx * t, cy + dy * t};
    float length = std::hypot(dx, dy), ux = dx / length, uy = dy / length, size = 18;
    SDL_FPoint tip{at.x + ux * size, at.y + uy * size};
    // (-uy, ux) is the unit direction turned a quarter, which sets the arrow's two wings square to
    // its line.
    SDL_FPoint left{at.x - uy * size * 0.7f, at.y + ux * size * 0.7f};
    SDL_FPoint right{at.x + uy * size * 0.7f, at.y - ux * size * 0.7f};
    painter.Disc(at, size * 0.9f, {20, 20, 20, 160});
    painter.Quad({tip, right, at, left}, {255, 210, 40});
}

// A lit floor with a turntable under what the camera looks at.
void WorldView::DrawShowroom(Painter& painter, const WorldCamera& camera) const {
    SDL_Point size = camera.window;
    const int bands = 16;
    for (int i = 0; i < bands; ++i) {
        int fromMiddle = std::abs(i - bands / 2);
        // Brightest at band 8 with 58, falling by 3 a band to 34 at the top and 37 at the bottom.
        uint8_t shade = uint8_t(58 - fromMiddle * 3);
        float y = float(size.y) * float(i) / bands;
        // The extra pixel of height overlaps the next band, so rounding leaves no gap between
        // them.
        painter.Fill({0, y, float(size.x), float(size.y) / bands + 1}, {shade, uint8_t(shade + 4), uint8_t(shade + 12)});
    }
    SDL_FPoint middle = camera.ToScreen(camera.centre);
    float ppm = camera.pixelsPerMetre;
    painter.Disc(middle, kTurntableMetres * ppm + 6, {20, 22, 28});
    painter.Disc(middle, kTurntableMetres * ppm, {96, 100, 112});
    painter.Disc(middle, kTurntableMetres * ppm * 0.92f, {78, 82, 94});
}

void WorldView::DrawStreets(Painter& painter, const WorldCamera& camera) const {
    for (const MapLook::Road& road : look_.roads) {
        float width = road.width * camera.pixelsPerMetre;
        for (size_t i = 1; i < road.points.size(); ++i) {
            // Road points are flat: their y is the world's z.
            SDL_FPoint a = camera.ToScreen({road.points[i - 1].x, 0, road.points[i - 1].y});
            SDL_FPoint b = camera.ToScreen({road.points[i].x, 0, road.points[i].y});
            painter.Line(a, b, kRoad, width);
            // Bends are rounded.
            if (i + 1 < road.points.size()) painter.Disc(b, width / 2, kRoad);
        }
        // A second pass over the same road, because a later segment or bend disc would paint over
        // a centre line drawn along with the first.
        for (size_t i = 1; i < road.points.size(); ++i)
            painter.Line(camera.ToScreen({road.points[i - 1].x, 0, road.points[i - 1].y}),
                         camera.ToScreen({road.points[i].x, 0, road.points[i].y}), kRoadLine,
                         std::max(1.0f, 0.2f * camera.pixelsPerMetre));
    }
}

// A name known to the map look wins and brings its own size. Otherwise the object must be a direct
// child of a top-level object whose name begins with the city root's, and gets the default size.
// On false, `size` is left as it was.
bool WorldView::IsDistrict(const GameObject& o, SDL_FPoint& size) const {
    if (const MapLook::District* d = look_.FindDistrict(o.name)) return size = d->size, true;
    if (o.parent() && o.parent()->name.rfind(look_.cityRoot, 0) == 0 && !o.parent()->parent()) {
        size = look_.defaultDistrictSize;
        return true;
    }
    return false;
}

void WorldView::DrawDistrict(Painter& painter, const WorldCamera& camera, const GameObject& district,
                             SDL_FPoint size) const {
    Vec3 at = district.transform.position();
    // The longer side is a generous radius: a 40 by 30 m district has its corners 25 m from the
    // centre and is tested with 40.
    if (!camera.Sees(at, std::max(size.x, size.y))) return;
    // Least x and greatest z is the top left corner while north is up. The rectangle cannot be
    // turned, so this relies on an unturned view; Draw leaves districts out of the showroom, whose
    // view is turned.
    SDL_FPoint a = camera.ToScreen({at.x - size.x / 2, 0, at.z + size.y / 2});
    float ppm = camera.pixelsPerMetre;
    painter.Fill({a.x, a.y, size.x * ppm, size.y * ppm}, kPavement);
}

void WorldView::DrawRoutes(Painter& painter, const Engine& engine, const WorldCamera& camera) const {
    for (Component* route : Inspect::All(engine, "MiniMapRoute")) {
        if (!route->gameObject()->activeInHierarchy()) continue;
        GameObject* start = Inspect::ObjectField(route, "start");
        GameObject* destination = Inspect::ObjectField(route, "destination");
        // A line needs both ends, whereas Destinations takes a route that has only its
        // destination.
        if (!start || !destination) continue;
        SDL_FPoint a = camera.ToScreen(start->transform.position());
        SDL_FPoint b = camera.ToScreen(destination->transform.position());
        // Width and disc are in pixels, so a route stays equally readable at every zoom.
        painter.Line(a, b, {40, 200, 255, 200}, 4);
        painter.Disc(b, 8, {40, 200, 255, 230});
    }
}

}  // namespace brenko
