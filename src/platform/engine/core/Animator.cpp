/*
 * Keeps an object's bool parameters and gathers its IK goals once a frame. RunIKPass clears the
 * goals, stamps them with the frame number and lets the object's other behaviours set them; ik()
 * gives them out only while that stamp equals the engine's frame count. The type description shows
 * both by name, reading hand goals through ik() and parameters straight from the map.
 */
#include "platform/engine/core/Animator.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/ReferenceBoundary.h"
#include "platform/engine/core/EngineCore.h"

namespace brenko {

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    if (it != bools_.end()) it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    // An undeclared name reads false and, unlike with operator[], is not added to the map.
    return it != bools_.end() && it->second;
}

Animator::IkGoal Animator::ik(AvatarIKGoal goal) const {
    IkGoal applied = goals_[size_t(goal)];
    // Goals set in frame 41 read as unset once the count is 42, until that frame's pass runs. The
    // test for 0 keeps an animator that never ran a pass from matching a frame count of 0.
    if (ikFrame_ == 0 || ikFrame_ != core().time.frameCount) return IkGoal{};
    // Clamps the copy only: a weight set to 1.5 reads as 1 while goals_ keeps 1.5.
    applied.positionWeight = std::clamp(applied.positionWeight, 0.0f, 1.0f);
    applied.rotationWeight = std::clamp(applied.rotationWeight, 0.0f, 1.0f);
    return applied;
}

void Animator::RunIKPass(uint64_t frame, std::vector<Behaviour*>& listeners) {
    if (ikLayers <= 0) return;
    goals_ = {};
    ikFrame_ = frame;
    // Collected before any handler runs, so a handler that adds a component cannot disturb the
    // loop over components().
    listeners.clear();
    for (auto& other : gameObject()->components()) {
        if (!other->isBehaviour() || other.get() == this) continue;
        auto* b = static_cast<Behaviour*>(other.get());
        if (b->isActiveAndEnabled()) listeners.push_back(b);
    }
    // All listeners get layer 0 before any gets layer 1. They share one set of goals, so the last
    // to set a goal wins.
    for (int layer = 0; layer < ikLayers; ++layer)
        for (Behaviour* b : listeners) ReferenceBoundary::Run(*b, [&] { b->OnAnimatorIK(layer); });
}

namespace {

// The hand goals as fields: "leftHandIkPosition", "rightHandIkRotationWeight"...
template <AvatarIKGoal G>
void DescribeHand(TypeBuilder<Animator>& t, const std::string& hand) {
    t.Computed(hand + "IkPosition", [](Animator& a) { return a.ik(G).position; })
        .Computed(hand + "IkRotation", [](Animator& a) { return a.ik(G).rotation.ToEuler(); })
        .Computed(hand + "IkPositionWeight", [](Animator& a) { return double(a.ik(G).positionWeight); })
        .Computed(hand + "IkRotationWeight", [](Animator& a) { return double(a.ik(G).rotationWeight); });
}

}  // namespace

const TypeInfo& Animator::describe() {
    static const TypeInfo info = [] {
        TypeBuilder<Animator> builder("Animator");
        builder.Field("applyRootMotion", &Animator::applyRootMotion).Field("ikLayers", &Animator::ikLayers);
        DescribeHand<AvatarIKGoal::LeftHand>(builder, "leftHand");
        DescribeHand<AvatarIKGoal::RightHand>(builder, "rightHand");
        TypeInfo t = builder.Build();
        // Each declared bool parameter reads and writes as a field of its own name.
        t.dynamicField = [](void* self, const std::string& name) -> std::optional<Slot> {
            auto* animator = static_cast<Animator*>(self);
            auto it = animator->bools_.find(name);
            if (it == animator->bools_.end()) return std::nullopt;
            // The slot points at the map's own value, so writes reach the parameter; std::map
            // keeps that address when other parameters are added.
            return Slot{&it->second, &FieldTypeOf<bool>()};
        };
        return t;
    }();
    return info;
}

}  // namespace brenko
