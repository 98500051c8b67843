#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// A group of screen elements faded and switched for input as one.
class CanvasGroup : public Described<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static const TypeInfo& describe();
};

}  // namespace brenko
