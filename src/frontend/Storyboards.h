#pragma once

#include <string>
#include <vector>

#include "frontend/StagedCar.h"

namespace brenko {

class Content;
class MapLook;

// What each cut-scene shows, as the designer writes it in
// content/storyboards.json: the place where it happens (an object of the
// play scene, by name), the characters standing there (offsets in metres
// east and north of the place) and its lines of dialogue or narration,
// shown one after another over the cut-scene's length, and where the 3D
// view's camera stands to see it (`camera`, optional). A storyboard may put
// cars of its own in the picture (`cars`, optional: the courier's wreck at
// the lamp post); those then are the only cars drawn while it plays, in
// place of the scene's own (the driven car among them), which stay where
// the game has them.
class Storyboards {
public:
    struct Character {
        std::string name;
        enum Role { Player, Friend, Enemy } role;
        float x, z;
    };
    struct Line {
        std::string who;  // empty for narration
        std::string text;
    };
    struct Board {
        std::string cutScene;
        std::string place;
        std::vector<Character> characters;
        std::vector<Line> lines;
        // Standing where the place is plus their `at` (metres east and north).
        std::vector<StagedCar> cars = {};
        // Where the 3D view's camera stands, in metres east, up and north of
        // the place, looking at it.
        float cameraX = 7, cameraY = 4.5f, cameraZ = -9;

        // The line shown `played` seconds into a cut-scene `length` long:
        // the lines share the length evenly.
        size_t LineAt(double played, double length) const;
    };

    // content/storyboards.json; throws ContentError naming the file and
    // entry. The cars' paints are those of `look`'s paint table.
    static Storyboards Load(const MapLook& look);
    static Storyboards Read(const Content& file, const MapLook& look);

    const Board* For(const std::string& cutScene) const;
    const std::vector<Board>& boards() const { return boards_; }

private:
    std::vector<Board> boards_;
};

}  // namespace brenko
