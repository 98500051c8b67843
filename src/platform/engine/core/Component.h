#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/core/Ref.h"

namespace brenko {

class GameObject;
class Transform;
class TypeInfo;
class Engine;
class EngineCore;

// A part attached to a scene object. Every component type describes itself
// (see Described.h); copies made from a template start detached.
class Component {
public:
    Component() = default;
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    EngineCore& core() const;
    uint64_t serial() const { return serial_; }
    // What a Ref<T> to this component holds; empty until attached.
    Handles::Id handle() const { return handle_; }
    // A Behaviour, known without a cast once attached.
    bool isBehaviour() const { return isBehaviour_; }

    virtual const TypeInfo& typeInfo() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Whether the class has an Update of its own for the frame to call.
    virtual bool HasUpdate() const { return false; }
    static const TypeInfo& describe();

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class EngineCore;
    GameObject* gameObject_ = nullptr;
    uint64_t serial_ = 0;
    Handles::Id handle_;
    bool isBehaviour_ = false;
};

}  // namespace brenko
