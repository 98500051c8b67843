#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Plays an object's animations. The game drives it through bool parameters
// declared by the scene, root motion, and hand and foot goals set during the
// IK pass.
//
// Contract (main thread): each frame, after Update, an enabled animator on
// an object shown runs its IK pass: it forgets the goals of the frame before,
// then calls OnAnimatorIK(layer) on the enabled behaviours of its object,
// once per IK layer (`ikLayers`, the animation layers with IK
// enabled; 0 runs no pass). The goals read back (`ik`) are the latest pass's:
// weights as applied, clamped to 0..1; a goal that pass did not set, or any
// goal when the latest frame ran no pass, reads weight 0.
class Animator : public Described<Animator> {
public:
    struct IkGoal {
        float positionWeight = 0;
        float rotationWeight = 0;
        Vec3 position;
        Quat rotation;
    };

    bool applyRootMotion = false;
    int ikLayers = 1;

    // Declares a parameter (scene content).
    void AddBool(const std::string& name, bool value = false) { bools_[name] = value; }
    bool HasBool(const std::string& name) const { return bools_.count(name) != 0; }
    // Setting a parameter the animator does not declare changes nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    void SetIKPosition(AvatarIKGoal goal, Vec3 position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, Quat rotation) { Goal(goal).rotation = rotation; }
    // The goal as the latest frame's pass applied it.
    IkGoal ik(AvatarIKGoal goal) const;

    // The engine's IK pass for frame `frame`: the goals start unset, and
    // every IK layer calls the listeners on this object (taken first, into
    // `listeners`, a buffer the engine reuses).
    void RunIKPass(uint64_t frame, std::vector<Behaviour*>& listeners);

    static const TypeInfo& describe();

private:
    IkGoal& Goal(AvatarIKGoal goal) { return goals_[size_t(goal)]; }

    std::map<std::string, bool> bools_;
    std::array<IkGoal, 4> goals_{};
    // The frame of the latest pass; 0 before the first.
    uint64_t ikFrame_ = 0;
};

}  // namespace brenko
