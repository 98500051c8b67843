#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"

namespace brenko {

// Base for every concrete component: ties the class to its `describe()` and
// gives it a copy for template instantiation.
//
//     class Splash : public Described<Splash> { ... static const TypeInfo& describe(); };
template <class Derived, class Base = Behaviour>
class Described : public Base {
public:
    using Base::Base;
    const TypeInfo& typeInfo() const override { return Derived::describe(); }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace brenko
