#pragma once

#include <memory>
#include <type_traits>

#include "platform/engine/core/Behaviour.h"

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
    // The frame calls Update only on behaviours whose class declares one.
    bool HasUpdate() const override {
        if constexpr (std::is_base_of_v<Behaviour, Derived>)
            return !std::is_same_v<decltype(&Derived::Update), void (Behaviour::*)()>;
        else
            return false;
    }
};

}  // namespace brenko
