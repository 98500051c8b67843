#pragma once

namespace brenko {

class TypeInfo;

// Which mission (by its number, from 0) plays each of the parts that only
// one mission has, as content/gameplay.json's "missionRoles" gives them.
struct MissionRoles {
    // The opening ends with the player at the wheel; the others start on foot.
    int startsInCar = -1;
    // Its midpoint shows the first instruction, and its end scene crashes the
    // player's car into the enemy's.
    int crash = -1;
    // Its end scene asks whether to kill or spare.
    int endsInChoice = -1;
    // Its opening and first stage follow that answer.
    int afterChoice = -1;
    // Its middle scene leads to the puzzle.
    int puzzle = -1;
    // Its later enemies fall in groups of three, each with a scene.
    int siege = -1;
    // Its first stage shows an instruction.
    int instructed = -1;
    // Its car stays shut until the first enemies are down.
    int lockedCar = -1;

    static const TypeInfo& describe();
};

}  // namespace brenko
