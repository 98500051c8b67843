#include "platform/engine/ui/Button.h"

#include "platform/engine/Describe.h"

namespace brenko {

bool Button::Clickable() const { return interactable && isActiveAndEnabled(); }

bool Button::Click() {
    if (!Clickable()) return false;
    auto bindings = onClick;
    for (auto& binding : bindings) binding();
    return true;
}

const TypeInfo& Button::describe() {
    static const TypeInfo info = TypeBuilder<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Build();
    return info;
}

}  // namespace brenko
