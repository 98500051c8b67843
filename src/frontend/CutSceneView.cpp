/*
 * Picks the cut-scene to show and draws it as a storyboard. The scene object's name leads to its
 * board, and the board names a place object in the world; the camera, cast and cars are all
 * offsets from that place's position, so without a board or a place they come back empty. Draw
 * then lays the cars and figures, the letterbox bars, the caption and the progress bar over one
 * another in that order. The place found is remembered between calls, to spare a search through
 * all objects.
 */
#include "frontend/CutSceneView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/Layout.h"
#include "frontend/Painter.h"
#include "frontend/Storyboards.h"
#include "frontend/UiView.h"
#include "frontend/WorldCamera.h"
#include "frontend/WorldSprites.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

namespace {
// The progress bar's place when the layout has no "CutSceneProgress" entry.
const Layout::Entry kDefaultProgress = Layout::Entry::At("CutSceneProgress", {1, 0}, {-20, 134}, {200, 44});
constexpr float kBarHeight = 70;
constexpr float kCaptionBarHeight = 110;
}  // namespace

const CutScene* CutSceneView::Playing(const Engine& engine) {
    if (WorldCamera::Walker(engine)) return nullptr;
    const CutScene* playing = nullptr;
    for (CutScene* scene : engine.ComponentsOf<CutScene>())
        if (scene->isActiveAndEnabled()) playing = scene;
    return playing;
}

std::optional<Vec3> CutSceneView::Place(const Engine& engine, const CutScene& scene) const {
    const Storyboards::Board* board = boards_.For(scene.gameObject()->name);
    if (!board) return std::nullopt;
    // Searched again when the board names another place or the reference holds nothing, so a place
    // that was not found is looked for on every call until it appears. Among several live objects
    // of that name the first is taken.
    if (board->place != placeName_ || !place_) {
        placeName_ = board->place;
        place_ = {};
        for (GameObject* o : engine.objects())
            if (!o->destroyed() && o->name == board->place) {
                place_ = o;
                break;
            }
    }
    if (!place_) return std::nullopt;
    // Read afresh on each call, so the storyboard follows a place that moves.
    return place_->transform.position();
}

std::optional<Vec3> CutSceneView::CameraAt(const Engine& engine, const CutScene& scene) const {
    std::optional<Vec3> place = Place(engine, scene);
    if (!place) return std::nullopt;
    // The board exists here, since Place gives a position only when it found one.
    const Storyboards::Board& board = *boards_.For(scene.gameObject()->name);
    return *place + Vec3{board.cameraX, board.cameraY, board.cameraZ};
}

std::vector<CutSceneView::Standing> CutSceneView::Cast(const Engine& engine, const CutScene& scene) const {
    std::vector<Standing> cast;
    const Storyboards::Board* board = boards_.For(scene.gameObject()->name);
    std::optional<Vec3> place = Place(engine, scene);
    if (!board || !place) return cast;
    for (const Storyboards::Character& c : board->characters) {
        // The way from the character's offset back to the middle: one at (3, 0, 4) looks along
        // (-3, 0, -4). Where that yields no direction, the character looks along +Z.
        Vec3 facing = GroundDirection({-c.x, 0, -c.z}).value_or(Vec3{0, 0, 1});
        using Role = Storyboards::Character;
        // Only x and z are offset, so characters stand at the place's own height.
        cast.push_back({c.name, *place + Vec3{c.x, 0, c.z}, facing, c.role == Role::Enemy, c.role == Role::Player});
    }
    return cast;
}

std::vector<StagedCar> CutSceneView::Cars(const Engine& engine, const CutScene& scene) const {
    std::vector<StagedCar> cars;
    const Storyboards::Board* board = boards_.For(scene.gameObject()->name);
    std::optional<Vec3> place = Place(engine, scene);
    if (!board || !place) return cars;
    // A copy, so that the board's car keeps its offset and is not shifted further on each frame.
    for (StagedCar car : board->cars) {
        car.at = car.at + *place;
        cars.push_back(car);
    }
    return cars;
}

void CutSceneView::Draw(Painter& painter, const Engine& engine, const CutScene& scene, const WorldCamera* world) const {
    SDL_Point size = painter.Size();
    float s = Layout::Scale(size), W = float(size.x), H = float(size.y);
    const Storyboards::Board* board = boards_.For(scene.gameObject()->name);
    // Without a world view only the bars, the texts and the progress are drawn here. Cars come
    // before figures, so a figure standing by a car is drawn over it.
    if (world) {
        for (const StagedCar& car : Cars(engine, scene)) WorldSprites::Staged(painter, *world, car);
        for (const Standing& c : Cast(engine, scene))
            WorldSprites::FigureAt(painter, *world, c.at, c.forward, c.name, c.enemy, c.player, false, true);
    }
    // The lower bar is taller when it must hold a wrapped caption: 110 scaled units against 70.
    float bottom = (board ? kCaptionBarHeight : kBarHeight) * s;
    painter.Fill({0, 0, W, kBarHeight * s}, {0, 0, 0, 230});
    painter.Fill({0, H - bottom, W, bottom}, {0, 0, 0, 230});
    std::string title = UiView::Words(scene.gameObject()->name);
    if (!board) {
        painter.Text(title, {0, H - bottom, W, bottom}, {240, 240, 240}, int(28 * s));
    } else {
        painter.Text(title, {20 * s, 0, W / 2, kBarHeight * s}, {170, 170, 180}, int(20 * s), Painter::Align::Left);
        // The line is chosen from the time played against the scene's whole length, so no state is
        // kept of which caption comes next.
        const Storyboards::Line& line = board->lines[board->LineAt(scene.played(), scene.length)];
        std::string caption = line.who.empty() ? line.text : line.who + ": " + line.text;
        Colour colour = line.who.empty() ? Colour{220, 220, 235} : Colour{255, 235, 190};
        painter.Wrapped(caption, {W * 0.1f, H - bottom + 8 * s, W * 0.8f, bottom - 16 * s}, colour, int(28 * s));
    }
    DrawProgress(painter, scene, s);
}

// Only while the scene plays: one whose end leaves it on the screen has no
// time left to show.
void CutSceneView::DrawProgress(Painter& painter, const CutScene& scene, float s) const {
    if (!scene.playing()) return;
    SDL_Point size = painter.Size();
    const Layout::Entry* entry = layout_.Find("CutSceneProgress");
    // An entry that exists but is not placed counts as missing, and the default is used.
    SDL_FRect r = Layout::Place(entry && entry->placed() ? *entry : kDefaultProgress, size);
    // Time played may run past the length: 10.2 of 10 seconds shows 0.0 s left here, and the bar's
    // width is capped at full below.
    double left = std::max(0.0, double(scene.length) - scene.played());
    // A scene with no length counts as done, which also avoids a division by zero.
    float done = scene.length > 0 ? float(scene.played() / scene.length) : 1;
    painter.Fill(r, {0, 0, 0, 170});
    painter.Fill({r.x, r.y + r.h - 8 * s, r.w * std::min(1.0f, done), 8 * s}, {255, 200, 60});
    char text[48];
    std::snprintf(text, sizeof text, "%.1f s left", left);
    painter.Text(text, {r.x, r.y, r.w, r.h - 8 * s}, {255, 255, 255}, int(20 * s));
}

}  // namespace brenko
