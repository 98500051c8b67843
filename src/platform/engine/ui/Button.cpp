#include "platform/engine/ui/Button.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/ReferenceBoundary.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace brenko {

// A canvas switched off as a component takes its buttons with it, as it
// takes their drawing.
bool Button::Clickable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    return true;
}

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
