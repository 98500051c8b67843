/*
 * Draws the HUD by walking the layout's item list, testing each item's canvas and handing its
 * rectangle to the drawing method for its kind. What appears depends on whether a car is being
 * driven or a figure is on foot, and on the kit's control scheme. Controls that were drawn are
 * recorded with their rectangles for whoever reads controls(). Draw empties that record first, so
 * DrawViewSwitch has to come after it in a frame, or its control is lost.
 */
#include "frontend/HudView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/Colour.h"
#include "frontend/MapLook.h"
#include "frontend/Painter.h"
#include "frontend/ViewSettings.h"
#include "frontend/WorldCamera.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CarController.h"
#include "platform/kits/Health.h"
#include "platform/kits/MiniMapRoute.h"
#include "platform/kits/VehicleKitSettings.h"

namespace brenko {

namespace {

using Show = Layout::HudItem::Show;

// Opaque wherever the look allows: the software renderer blends pixel by pixel.
const Colour kBackdrop{10, 14, 24};
const Colour kMapGround{34, 52, 38};
const Colour kRoute{40, 200, 255};
const Colour kTarget{255, 210, 40};
const Colour kControl{230, 235, 245, 150};

// Null when there is no player car, its engine is off or its object is inactive. The speed,
// minimap, wedged hint and controls share this test, so they agree on whether Brenko is driving.
CarController* DrivenCar() {
    CarController* car = CarController::activePlayerVehicle.get();
    return car && car->engineRunning() && car->gameObject()->activeInHierarchy() ? car : nullptr;
}

void Panel(Painter& painter, const SDL_FRect& r, float s) {
    painter.Fill(r, kBackdrop);
    // The edge scales with the window but is at least one pixel wide, so it does not vanish in a
    // small one.
    painter.Outline(r, kPanelEdge, std::max(1.0f, 2 * s));
}

// A filled arrow head pointing along (ux, uy) on screen.
void Arrowhead(Painter& painter, SDL_FPoint at, float ux, float uy, float size, Colour colour) {
    // (ux, uy) should have length 1, as `size` is then the distance from `at` to the tip. Pointing
    // up with size 10, the tip is 10 above `at`, the wings are 7 to each side and 6 below, and the
    // notch between them is 2.5 below.
    SDL_FPoint tip{at.x + ux * size, at.y + uy * size};
    SDL_FPoint left{at.x - ux * size * 0.6f - uy * size * 0.7f, at.y - uy * size * 0.6f + ux * size * 0.7f};
    SDL_FPoint right{at.x - ux * size * 0.6f + uy * size * 0.7f, at.y - uy * size * 0.6f - ux * size * 0.7f};
    SDL_FPoint back{at.x - ux * size * 0.25f, at.y - uy * size * 0.25f};
    painter.Quad({tip, right, back, left}, colour);
}

// The point on the rectangle's edge, from its middle towards p, when p is
// outside it; p itself when inside.
SDL_FPoint KeepInside(const SDL_FRect& r, SDL_FPoint p, float margin) {
    // Both offsets shrink by one factor, which keeps the direction from the middle. In a 200 by
    // 100 rectangle with margin 10, a point 180 right and 20 down gives min(1, 90/180, 40/20) =
    // 0.5, so it lands 90 right and 10 down. The 1e-3 floor avoids dividing by zero when the point
    // is level with the middle.
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2, dx = p.x - cx, dy = p.y - cy;
    float hx = r.w / 2 - margin, hy = r.h / 2 - margin;
    float t = std::min({1.0f, hx / std::max(std::fabs(dx), 1e-3f), hy / std::max(std::fabs(dy), 1e-3f)});
    return {cx + dx * t, cy + dy * t};
}

}  // namespace

bool HudView::CanvasShown(const Engine& engine, const std::string& name) const {
    // The reference is remembered by name, so the scene is searched only while it is empty. A
    // later match replaces an earlier one only if it has no parent, which is how a top-level
    // canvas wins over a panel.
    Ref<GameObject>& found = canvases_[name];
    // A canvas at the top of the scene, else a panel of that name inside one.
    if (!found)
        for (GameObject* o : engine.objects())
            if (!o->destroyed() && o->name == name && (!found || !o->parent())) found = o;
    if (!found || !found->activeInHierarchy()) return false;
    auto canvas = found->GetComponent<Canvas>();
    // A panel without a Canvas of its own counts as shown as long as it is active in the
    // hierarchy.
    return !canvas || canvas->enabled();
}

SDL_FRect HudView::FreeArea(SDL_Point window) const {
    // A layout without a free-area item leaves the whole window for the markers.
    if (const Layout::HudItem* free = layout_.HudFor(Show::FreeArea)) return Layout::Place(free->place, window);
    return {0, 0, float(window.x), float(window.y)};
}

void HudView::Draw(Painter& painter, const Engine& engine, const ViewSettings& view, const WorldCamera* world,
                   const GameObject* walker, bool balanceOnly) const {
    SDL_Point window = painter.Size();
    float s = Layout::Scale(window);
    bool minimapDrawn = false;
    controls_.clear();
    using Mobile = VehicleKitSettings::MobileController;
    Mobile scheme = VehicleKitSettings::mobileController;
    for (const Layout::HudItem& item : layout_.hud()) {
        // The free area is only a rectangle to ask for, and the view switch is drawn by
        // DrawViewSwitch, over its panel.
        if (item.show == Show::FreeArea || item.show == Show::ViewSwitch) continue;
        if (balanceOnly && item.show != Show::Coins) continue;
        if (!CanvasShown(engine, item.place.name)) continue;
        SDL_FRect r = Layout::Place(item.place, window);
        switch (item.show) {
            case Show::Speed:
                if (DrivenCar()) DrawSpeed(painter, r, s);
                break;
            case Show::Health: DrawHealth(painter, r, s, walker); break;
            case Show::Coins: DrawCoins(painter, r, s, engine, item.pref); break;
            case Show::Minimap:
                // Several minimap items may have their canvases shown at once; the flag lets only
                // the first of them draw.
                if (world && !world->showroom && !minimapDrawn) DrawMinimap(painter, r, s, engine, view, *world, walker);
                minimapDrawn = true;
                break;
            case Show::Objective: DrawObjective(painter, r, s, engine); break;
            case Show::Wheel: case Show::Steer: case Show::Tilt: case Show::Pedals: {
                // The pedals go with every scheme, while the wheel, arrows and tilt bar each need
                // their own. All of them need a driven car.
                bool ofScheme = item.show == Show::Pedals || (item.show == Show::Wheel && scheme == Mobile::SteeringWheel) ||
                                (item.show == Show::Steer && scheme == Mobile::TouchScreen) ||
                                (item.show == Show::Tilt && scheme == Mobile::Gyro);
                if (!ofScheme || !DrivenCar()) break;
                DrawControls(painter, item.show, r, s, engine);
                // Recorded only after drawing, so a control that is not on the screen is not
                // offered for use.
                controls_.push_back({item.show, r});
                break;
            }
            case Show::Stick:
                // The stick is the on-foot counterpart of the driving controls, so the two are not
                // drawn in the same frame.
                if (DrivenCar() || !walker) break;
                DrawControls(painter, item.show, r, s, engine);
                controls_.push_back({item.show, r});
                break;
            case Show::FreeArea: case Show::ViewSwitch: break;
        }
    }
}

void HudView::DrawViewSwitch(Painter& painter, const Engine& engine, const ViewSettings& view) const {
    const Layout::HudItem* item = layout_.HudFor(Show::ViewSwitch);
    if (!item || !CanvasShown(engine, item->place.name)) return;
    SDL_Point window = painter.Size();
    float s = Layout::Scale(window);
    SDL_FRect r = Layout::Place(item->place, window);
    Panel(painter, r, s);
    painter.Text(view.top() ? "View: map from above (V)" : "View: 3D behind the car (V)", r, kTextWhite, int(r.h * 0.42f));
    controls_.push_back({Show::ViewSwitch, r});
}

void HudView::DrawSpeed(Painter& painter, const SDL_FRect& r, float s) const {
    // Dereferenced without a test: Draw calls this only after DrivenCar has given a car.
    CarController& car = *DrivenCar();
    Panel(painter, r, s);
    char text[32];
    // The sign is dropped because the gear box shows the direction: -12.4 reads as 12 with an R
    // beside it.
    std::snprintf(text, sizeof text, "%d km/h", int(std::lround(std::fabs(car.speed))));
    bool reversing = car.reversing();
    float gear = r.h * 0.8f;
    // The digits get what the square gear box leaves. In a 200 by 50 panel at scale 1 the box is
    // 40 wide and spans 154 to 194, and the digits span 8 to 152.
    SDL_FRect digits{r.x + 8 * s, r.y, r.w - gear - 16 * s, r.h};
    painter.Text(text, digits, kTextWhite, int(r.h * 0.45f));
    SDL_FRect box{r.x + r.w - gear - 6 * s, r.y + (r.h - gear) / 2, gear, gear};
    painter.Fill(box, reversing ? Colour{200, 50, 40} : Colour{40, 60, 90});
    painter.Text(reversing ? "R" : "D", box, kTextWhite, int(gear * 0.6f));
}

void HudView::DrawHealth(Painter& painter, const SDL_FRect& r, float s, const GameObject* walker) const {
    const Health* health = walker ? walker->GetComponent<Health>() : nullptr;
    if (!health) return;
    // A maximum of 0 gives an empty bar instead of a division by zero. The clamp keeps the bar
    // inside its panel, while the text below shows the unclamped value.
    float share = health->maxValue > 0 ? std::clamp(health->value / health->maxValue, 0.0f, 1.0f) : 0;
    Panel(painter, r, s);
    SDL_FRect bar{r.x + 4 * s, r.y + 4 * s, (r.w - 8 * s) * share, r.h - 8 * s};
    // The limits are strict: 30 of 120 is a share of exactly 0.25, which is already red, and
    // exactly half is amber.
    Colour colour = share > 0.5f ? Colour{60, 200, 90} : share > 0.25f ? Colour{240, 190, 40} : Colour{220, 50, 40};
    painter.Fill(bar, colour);
    char text[48];
    std::snprintf(text, sizeof text, "Health %d", int(std::lround(health->value)));
    painter.Text(text, r, kTextWhite, int(r.h * 0.55f));
}

void HudView::DrawCoins(Painter& painter, const SDL_FRect& r, float s, const Engine& engine,
                        const std::string& pref) const {
    Panel(painter, r, s);
    float d = r.h * 0.6f;
    painter.Disc({r.x + d, r.y + r.h / 2}, d / 2, {240, 190, 40});
    painter.Disc({r.x + d, r.y + r.h / 2}, d / 3, {255, 220, 90});
    // The balance is read from the settings on each draw, under the key the layout gives, so no
    // copy here can go stale.
    painter.Text(std::to_string(engine.settings().GetInt(pref)), {r.x + d * 1.8f, r.y, r.w - d * 2.2f, r.h}, kTextWhite,
                 int(r.h * 0.55f));
}

// The minimap: the roads around the player, the minimap route and its
// destination (on the edge when it is farther than the map shows), the
// player as an arrow; north up, or turning with the player.
void HudView::DrawMinimap(Painter& painter, const SDL_FRect& r, float s, const Engine& engine,
                          const ViewSettings& view, const WorldCamera& world, const GameObject* walker) const {
    CarController* car = DrivenCar();
    // The car comes before the walker. With neither, the map is centred where the world view is
    // and faces north.
    const GameObject* player = car ? car->gameObject() : walker;
    Vec3 heading = player ? player->transform.WorldPose().rotation.Rotate({0, 0, 1}) : Vec3{0, 0, 1};
    WorldCamera map;
    map.centre = player ? player->transform.position() : world.centre;
    // The zoom is scaled with the window, so the map covers the same stretch of ground at any
    // window size.
    map.pixelsPerMetre = look_.minimapZoom * s;
    map.window = {int(r.w), int(r.h)};
    map.origin = {r.x, r.y};
    if (view.minimapTurns) map.TurnTo(heading);

    painter.Fill(r, kMapGround);
    painter.Outline(r, kPanelEdge, std::max(1.0f, 2 * s));
    // Roads and routes run past the map's edge, so drawing is cut to the rectangle until the clip
    // is lifted below.
    painter.Clip(&r);
    // Road points are flat pairs: their y is the world's z. The width is in metres, drawn at least
    // 2 pixels wide so that roads stay visible when zoomed out.
    for (const MapLook::Road& road : look_.roads)
        for (size_t i = 1; i < road.points.size(); ++i)
            painter.Line(map.ToScreen({road.points[i - 1].x, 0, road.points[i - 1].y}),
                         map.ToScreen({road.points[i].x, 0, road.points[i].y}), {120, 124, 134},
                         std::max(2.0f, road.width * map.pixelsPerMetre));
    for (MiniMapRoute* route : engine.ComponentsOf<MiniMapRoute>()) {
        // A route without a destination has nothing to mark. One without a start still gets its
        // marker, but no line.
        if (!route->destination) continue;
        SDL_FPoint end = map.ToScreen(route->destination->transform.position());
        if (route->start) painter.Line(map.ToScreen(route->start->transform.position()), end, kRoute, 3 * s);
        // The margin of 9 is just over the disc's radius of 8, so a marker held at the edge is not
        // cut by the clip.
        SDL_FPoint shown = KeepInside(r, end, 9 * s);
        painter.Disc(shown, 8 * s, {20, 20, 20, 200});
        painter.Disc(shown, 6 * s, kTarget);
    }
    // Straight up on the screen, for the map that turns with the player.
    float ux = 0, uy = -1;
    if (!view.minimapTurns) {
        Vec3 ahead = GroundDirection(heading).value_or(Vec3{0, 0, 1});
        // With north up, the world's z runs up the screen while screen y grows downwards, hence
        // the minus. Heading east, (1, 0, 0), gives an arrow to the right; a heading with no
        // ground direction counts as north.
        ux = ahead.x, uy = -ahead.z;
    }
    SDL_FPoint middle{r.x + r.w / 2, r.y + r.h / 2};
    painter.Disc(middle, 11 * s, {40, 120, 255, 200});
    // The larger dark head drawn first shows as an outline round the white one.
    Arrowhead(painter, middle, ux, uy, 13 * s, {20, 20, 20});
    Arrowhead(painter, middle, ux, uy, 10 * s, kTextWhite);
    // The clip must be lifted before leaving, or everything painted afterwards would be cut to the
    // minimap.
    painter.Clip(nullptr);
    // Where north is, and the map's mode with the key that changes it.
    SDL_FPoint north = map.ToScreen(map.centre + Vec3{0, 0, 1} * (std::min(r.w, r.h) * 0.4f / map.pixelsPerMetre));
    // Dividing by the pixels per metre above cancels the zoom, so the letter stays 0.4 of the
    // shorter side from the middle: 64 pixels on a 200 by 160 map. It goes round with the map when
    // that turns.
    painter.Text("N", {north.x - 10 * s, north.y - 10 * s, 20 * s, 20 * s}, kTarget, int(16 * s));
    painter.Text(view.minimapTurns ? "Turning (M)" : "North up (M)", {r.x + 6 * s, r.y + r.h - 22 * s, r.w - 12 * s, 20 * s},
                 {200, 205, 215}, int(14 * s), Painter::Align::Left);
}

// What to do next: the task the minimap route's destination is for, as
// the game words it.
// A car wedged nose first against a wall is told the way out instead.
void HudView::DrawObjective(Painter& painter, const SDL_FRect& r, float s, const Engine& engine) const {
    // Being wedged comes before any route's objective, since the player cannot follow one until
    // the car is free.
    if (CarController* car = DrivenCar(); car && car->wedged()) {
        painter.Fill(r, kBackdrop);
        painter.Outline(r, kGold, std::max(1.0f, 2 * s));
        painter.Text("Hold \u2193 to back out", {r.x + 10 * s, r.y, r.w - 20 * s, r.h}, kGold, int(r.h * 0.6f));
        return;
    }
    // The first route with a text wins and the rest are not looked at. With none, nothing is
    // drawn, not even the backdrop.
    for (MiniMapRoute* route : engine.ComponentsOf<MiniMapRoute>()) {
        if (route->objective.empty()) continue;
        painter.Fill(r, kBackdrop);
        painter.Text(route->objective, {r.x + 10 * s, r.y, r.w - 20 * s, r.h}, kTextWhite, int(r.h * 0.55f));
        return;
    }
}

namespace {
// A control's round rim, of lines round its middle.
void Ring(Painter& painter, SDL_FPoint c, float radius, float width) {
    // Each of the 24 straight pieces covers 15 degrees, which looks round at the size of a
    // control.
    const int segments = 24;
    for (int i = 0; i < segments; ++i) {
        float a0 = float(i) / segments * 2 * float(M_PI), a1 = float(i + 1) / segments * 2 * float(M_PI);
        painter.Line({c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius},
                     {c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius}, kControl, width);
    }
}
}  // namespace

// The scheme's controls, lit as the axes hold them.
void HudView::DrawControls(Painter& painter, Show show, const SDL_FRect& r, float s, const Engine& engine) const {
    // These are the axes that GamepadInput::Apply also writes, so the controls light up for a pad
    // as they do for other input.
    float steering = engine.input.GetAxis("Horizontal"), throttle = engine.input.GetAxis("Vertical");
    auto Lit = [](bool on) { return on ? kGold : kControl; };
    // Unlit, a control is its outline, so that the world shows through
    // without blending a whole face.
    auto Button = [&](const SDL_FRect& box, bool on) {
        if (on) painter.Fill(box, Lit(true));
        else painter.Outline(box, kControl, 3 * s);
    };
    switch (show) {
        case Show::Wheel: {
            SDL_FPoint c{r.x + r.w / 2, r.y + r.h / 2};
            float radius = std::min(r.w, r.h) / 2;
            // Rim, spokes and the top mark turn with the steering.
            float turn = steering * 1.6f;
            // (ux, uy) points from the middle to the top mark: straight up at rest. Full steering
            // turns it 1.6 radians, about 92 degrees, so the mark ends just below level on that
            // side.
            float ux = std::sin(turn), uy = -std::cos(turn);
            Ring(painter, c, radius * 0.88f, radius * 0.2f);
            // The first two spokes stand at right angles to the mark and the third points away
            // from it, so at rest they lie right, left and down.
            painter.Line(c, {c.x - uy * radius * 0.8f, c.y + ux * radius * 0.8f}, kControl, radius * 0.12f);
            painter.Line(c, {c.x + uy * radius * 0.8f, c.y - ux * radius * 0.8f}, kControl, radius * 0.12f);
            painter.Line(c, {c.x - ux * radius * 0.8f, c.y - uy * radius * 0.8f}, kControl, radius * 0.12f);
            painter.Disc({c.x + ux * radius * 0.88f, c.y + uy * radius * 0.88f}, radius * 0.14f, Lit(steering != 0));
            // Drawn last, the hub covers the place where the spokes meet.
            painter.Disc(c, radius * 0.2f, {20, 24, 34, 200});
            break;
        }
        case Show::Steer: {
            // Two buttons of 45% each leave a gap of a tenth of the width between them.
            float w = r.w * 0.45f;
            SDL_FRect left{r.x, r.y, w, r.h}, right{r.x + r.w - w, r.y, w, r.h};
            Button(left, steering < 0);
            Button(right, steering > 0);
            // An arrow head reaches further ahead of its point than behind it, so each is set
            // slightly back from its button's middle to look centred.
            Arrowhead(painter, {left.x + w * 0.55f, left.y + r.h / 2}, -1, 0, r.h * 0.3f, kTextWhite);
            Arrowhead(painter, {right.x + w * 0.45f, right.y + r.h / 2}, 1, 0, r.h * 0.3f, kTextWhite);
            break;
        }
        case Show::Tilt: {
            Button(r, false);
            // The travel stops one knob radius short of each end. In a bar 228 wide at scale 1,
            // full steering moves the knob 100 from the middle, where it just touches the edge.
            float x = r.x + r.w / 2 + steering * (r.w / 2 - 14 * s);
            painter.Fill({r.x + r.w / 2 - 1, r.y, 2, r.h}, {255, 255, 255, 120});
            painter.Disc({x, r.y + r.h / 2}, 14 * s, Lit(steering != 0));
            painter.Text("Tilt: hold and move", {r.x, r.y + 4 * s, r.w, 24 * s}, kTextWhite, int(16 * s));
            break;
        }
        case Show::Pedals: {
            float w = r.w * 0.45f;
            // The brake starts 30% lower and is 70% as high, so both pedals end on the same bottom
            // line.
            SDL_FRect brake{r.x, r.y + r.h * 0.3f, w, r.h * 0.7f}, gas{r.x + r.w - w, r.y, w, r.h};
            Button(brake, throttle < 0);
            Button(gas, throttle > 0);
            painter.Text("Brake", brake, kTextWhite, int(20 * s));
            painter.Text("Gas", gas, kTextWhite, int(22 * s));
            break;
        }
        case Show::Stick: {
            // A ring, and the knob pushed the way Brenko is told to go.
            SDL_FPoint c{r.x + r.w / 2, r.y + r.h / 2};
            float radius = std::min(r.w, r.h) / 2;
            Ring(painter, c, radius * 0.92f, radius * 0.08f);
            // Throttle is subtracted because screen y grows downwards, so forward pushes the knob
            // up. Pushed straight, its far side reaches 0.55 + 0.35 = 0.9 of the radius, close to
            // the ring at 0.92.
            painter.Disc({c.x + steering * radius * 0.55f, c.y - throttle * radius * 0.55f}, radius * 0.35f,
                         Lit(steering != 0 || throttle != 0));
            break;
        }
        default: break;
    }
}

}  // namespace brenko
