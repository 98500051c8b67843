#pragma once

#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;
class Text;

// Level selection in the menu scene: releases the buttons of the levels
// that wins have unlocked, and on a choice records the level, shows the
// loading panel and loads the play scene 5 s later, behind an interstitial.
class LevelSelection : public Described<LevelSelection> {
public:
    // The lock overlay of each unlockable level button, same order.
    std::vector<Ref<GameObject>> Lockbtn;
    // The unlockable level buttons; entry i is released by "UnlockLevel" + i.
    std::vector<Ref<GameObject>> UnLockbtn;
    Ref<GameObject> LevelPanel;
    Ref<GameObject> LoadingPanel;
    Ref<Text> TotalCoins;
    // The mission being played, carried from the menu into the play scene.
    static int LevelNo;

    void Start() override;

    void UnlockLevels();
    void LevelSelect(int No);

    static const TypeInfo& describe();

private:
    Sequence delay();
};

}  // namespace brenko
