#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// The character kit's brain of a walking character: what it holds in its
// right hand (an item index; -1 holds nothing).
class CharacterBrain : public Described<CharacterBrain> {
public:
    int rightHandItem = -1;

    void SwitchRightHandItem(int item) { rightHandItem = item; }

    static const TypeInfo& describe();
};

}  // namespace brenko
