/*
 * Turns the storyboard content into checked boards and finds the board of a cut-scene and the line
 * due at a given moment. Load opens the file and hands it to Read, which has ReadBoard and its
 * helpers build each entry and keeps the boards in file order. Values out of range end in the
 * entry's Fail. Paint names become colours on the way in, so a finished board no longer needs the
 * MapLook.
 */
#include "frontend/Storyboards.h"

#include <algorithm>
#include <set>

#include "content/Content.h"
#include "frontend/MapLook.h"

namespace brenko {

namespace {

Storyboards::Character ReadCharacter(const ContentEntry& entry) {
    using C = Storyboards::Character;
    C::Role role = entry.Choice<C::Role>("role", {{"player", C::Player}, {"friend", C::Friend}, {"enemy", C::Enemy}});
    return C{entry.String("name"), role, float(entry.Number("x")), float(entry.Number("z"))};
}

// A camera further than this from its scene would show it as a speck, a
// car so far off would be out of the picture.
constexpr double kSceneMetres = 60;

// Both ends are allowed. The message casts the bounds to int, so pass whole numbers: 0.5 would be
// reported as 0.
float Within(const ContentEntry& entry, const std::string& key, double low, double high, const std::string& unit) {
    double value = entry.Number(key);
    if (value < low || value > high)
        entry.Fail(key + " must be from " + std::to_string(int(low)) + " to " + std::to_string(int(high)) + " " + unit);
    return float(value);
}

float Offset(const ContentEntry& entry, const std::string& key, double low, double high) {
    return Within(entry, key, low, high, "m");
}

void ReadCamera(const ContentEntry& entry, Storyboards::Board& board) {
    board.cameraX = Offset(entry, "x", -kSceneMetres, kSceneMetres);
    // The lower bound of 1 keeps the camera above the level of the place it looks at.
    board.cameraY = Offset(entry, "y", 1, kSceneMetres);
    board.cameraZ = Offset(entry, "z", -kSceneMetres, kSceneMetres);
}

// {"paint", "x", "z", "yaw", "crashed", "lampPost"}: a paint of the map's
// paint table, near the place, turned at most a full turn either way.
StagedCar ReadCar(const ContentEntry& entry, const MapLook& look) {
    std::string paint = entry.String("paint");
    if (!look.NamesPaint(paint)) entry.Fail("paint \"" + paint + "\" is none of the paints of map.json");
    Vec3 at{Offset(entry, "x", -kSceneMetres, kSceneMetres), 0, Offset(entry, "z", -kSceneMetres, kSceneMetres)};
    float yaw = Within(entry, "yaw", -360, 360, "degrees");
    StagedCar car{at, yaw, look.PaintOf(paint), entry.Flag("crashed"), entry.Flag("lampPost")};
    if (car.lampPost && !car.crashed) entry.Fail("lampPost: only a crashed car is wrapped round a lamp post");
    return car;
}

Storyboards::Board ReadBoard(const ContentEntry& entry, const MapLook& look) {
    // The empty braces are characters and lines; cars and camera keep Board's defaults unless the
    // entry has its own.
    Storyboards::Board board{entry.String("cutScene"), entry.String("place"), {}, {}};
    if (entry.Has("camera")) ReadCamera(entry["camera"], board);
    for (const ContentEntry& c : entry.List("characters")) board.characters.push_back(ReadCharacter(c));
    if (entry.Has("cars"))
        for (const ContentEntry& car : entry.List("cars")) board.cars.push_back(ReadCar(car, look));
    for (const ContentEntry& line : entry.List("lines")) board.lines.push_back({line.String("who"), line.String("text")});
    // LineAt takes one from the number of lines, which would wrap round to a huge index if there
    // were none.
    if (board.lines.empty()) entry.Fail("lines: a storyboard needs at least one line");
    return board;
}

}  // namespace

size_t Storyboards::Board::LineAt(double played, double length) const {
    if (length <= 0) return lines.size() - 1;
    double share = std::clamp(played / length, 0.0, 1.0);
    return std::min(lines.size() - 1, size_t(share * double(lines.size())));
}

Storyboards Storyboards::Load(const MapLook& look) {
    return Content::Load("storyboards.json").ReadAll([&](const Content& file) { return Read(file, look); });
}

Storyboards Storyboards::Read(const Content& file, const MapLook& look) {
    Storyboards boards;
    std::set<std::string> seen;
    for (const ContentEntry& entry : file.root().List("storyboards")) {
        Board board = ReadBoard(entry, look);
        // For returns the first match, so a second board for the same cut-scene would never be
        // shown.
        if (!seen.insert(board.cutScene).second) entry.Fail("cutScene \"" + board.cutScene + "\" has two storyboards");
        boards.boards_.push_back(std::move(board));
    }
    return boards;
}

const Storyboards::Board* Storyboards::For(const std::string& cutScene) const {
    for (const Board& board : boards_)
        if (board.cutScene == cutScene) return &board;
    return nullptr;
}

}  // namespace brenko
