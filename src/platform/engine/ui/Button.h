#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// A button on screen. A click runs its bindings in the order they were
// bound; Click() refuses when the button cannot be clicked.
class Button : public Described<Button> {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    // Whether a player could click it now: shown, enabled and interactable,
    // on no canvas that is switched off.
    bool Clickable() const;
    bool Click();

    static const TypeInfo& describe();
};

}  // namespace brenko
