#include "frontend/Storyboards.h"

#include <algorithm>
#include <set>

#include "content/Content.h"

namespace brenko {

namespace {

Storyboards::Character ReadCharacter(const ContentEntry& entry) {
    using C = Storyboards::Character;
    C::Role role = entry.Choice<C::Role>("role", {{"player", C::Player}, {"friend", C::Friend}, {"enemy", C::Enemy}});
    return C{entry.String("name"), role, float(entry.Number("x")), float(entry.Number("z"))};
}

// A camera further than this from its scene would show it as a speck.
constexpr double kCameraMetres = 60;

float Offset(const ContentEntry& entry, const std::string& key, double low, double high) {
    double value = entry.Number(key);
    if (value < low || value > high)
        entry.Fail(key + " must be from " + std::to_string(int(low)) + " to " + std::to_string(int(high)) + " m");
    return float(value);
}

void ReadCamera(const ContentEntry& entry, Storyboards::Board& board) {
    board.cameraX = Offset(entry, "x", -kCameraMetres, kCameraMetres);
    board.cameraY = Offset(entry, "y", 1, kCameraMetres);
    board.cameraZ = Offset(entry, "z", -kCameraMetres, kCameraMetres);
}

Storyboards::Board ReadBoard(const ContentEntry& entry) {
    Storyboards::Board board{entry.String("cutScene"), entry.String("place"), {}, {}};
    if (entry.Has("camera")) ReadCamera(entry["camera"], board);
    for (const ContentEntry& c : entry.List("characters")) board.characters.push_back(ReadCharacter(c));
    for (const ContentEntry& line : entry.List("lines")) board.lines.push_back({line.String("who"), line.String("text")});
    if (board.lines.empty()) entry.Fail("lines: a storyboard needs at least one line");
    return board;
}

}  // namespace

size_t Storyboards::Board::LineAt(double played, double length) const {
    if (length <= 0) return lines.size() - 1;
    double share = std::clamp(played / length, 0.0, 1.0);
    return std::min(lines.size() - 1, size_t(share * double(lines.size())));
}

Storyboards Storyboards::Load() { return Content::Load("storyboards.json").ReadAll(Read); }

Storyboards Storyboards::Read(const Content& file) {
    Storyboards boards;
    std::set<std::string> seen;
    for (const ContentEntry& entry : file.root().List("storyboards")) {
        Board board = ReadBoard(entry);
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
