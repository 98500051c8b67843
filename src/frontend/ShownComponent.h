#pragma once

#include <cstdint>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

// The component of type T with this serial while its object is shown: the
// input held by serial (a field typed in, a slider held, a button chosen)
// simply finds nothing once that component is gone or hidden.
template <class T>
T* ShownComponent(const Engine& engine, uint64_t serial) {
    if (!serial) return nullptr;
    for (T* c : engine.ComponentsOf<T>())
        if (c->serial() == serial) return c->gameObject()->activeInHierarchy() ? c : nullptr;
    return nullptr;
}

}  // namespace brenko
