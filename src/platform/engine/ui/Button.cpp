#include "platform/engine/ui/Button.h"

#include "platform/engine/Describe.h"
#include "platform/engine/ReferenceBoundary.h"

namespace brenko {

bool Button::Clickable() const { return interactable && isActiveAndEnabled(); }

bool Button::Click() {
    if (!Clickable()) return false;
    auto bindings = onClick;
    for (auto& binding : bindings) ReferenceBoundary::Run(*this, binding);
    return true;
}

const TypeInfo& Button::describe() {
    static const TypeInfo info = TypeBuilder<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Build();
    return info;
}

}  // namespace brenko
