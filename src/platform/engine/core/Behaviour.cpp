/*
 * Links a component to the engine that runs it. Accessors reach the engine through the owning
 * object, so they need gameObject_ to be set; enabling, sequences and delayed calls are handed to
 * the core and its scheduler, always with this behaviour as the owner. Requests that cannot work
 * are logged as errors and dropped here.
 */
#include "platform/engine/core/Behaviour.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

Transform& Component::transform() const { return gameObject_->transform; }

Engine& Component::engine() const { return gameObject_->engine(); }

EngineCore& Component::core() const { return gameObject_->core(); }

const TypeInfo& Component::describe() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        t.cast = [](Component* c) -> void* { return c; };
        return t;
    }();
    return info;
}

void Behaviour::SetEnabled(bool enabled) { core().SetEnabled(*this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
    // The object's state counts as well as the flag: an enabled behaviour on an inactive object,
    // or one not yet awoken, gives false.
    return enabled_ && awoken_ && gameObject()->activeInHierarchy() && !gameObject()->destroyed();
}

void Behaviour::StartSequence(Sequence sequence) {
    if (!gameObject()->activeInHierarchy() || gameObject()->destroyed()) {
        core().log.Error("sequence not started: object \"" + gameObject()->name + "\" is inactive");
        return;
    }
    core().scheduler.Start(*this, std::move(sequence));
}

void Behaviour::StopAllSequences() { core().scheduler.StopSequences(*this); }

void Behaviour::Invoke(const std::string& op, double delaySeconds) {
    auto [found, owner] = typeInfo().FindOp(op);
    const auto* info = found;  // clang before 16 cannot capture a structured binding
    // Operations with parameters are refused because the delayed call below passes an empty
    // argument list.
    if (!info || !info->params.empty()) {
        core().log.Error("cannot schedule \"" + op + "\": " + typeInfo().name +
                           " has no operation of that name without arguments");
        return;
    }
    // The operation may be described by a base type, so the pointer is converted to the type that
    // declares it, as its invoke takes an untyped pointer.
    void* self = owner->cast(this);
    // The raw self relies on scheduled calls dying with the behaviour.
    core().scheduler.Schedule(*this, op, delaySeconds, [info, self] {
        std::string unused;
        info->invoke(self, {}, unused);
    });
}

void Behaviour::CancelInvoke(const std::string& op) { core().scheduler.Cancel(*this, op); }

bool Behaviour::IsInvoking(const std::string& op) const { return core().scheduler.IsScheduled(*this, op); }

const TypeInfo& Behaviour::describe() {
    // Writes by name go through SetEnabled, so they take the same path as a call from code.
    static const TypeInfo info = TypeBuilder<Behaviour>("Behaviour", &Component::describe())
        .Property<bool>("enabled", [](Behaviour& b) { return b.enabled(); },
                        [](Behaviour& b, bool on) { b.SetEnabled(on); })
        .Build();
    return info;
}

}  // namespace brenko
