#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/engine/Described.h"
#include "platform/engine/Math.h"

namespace brenko {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Plays an object's animations. The game drives it through bool parameters
// declared by the scene, root motion, and hand and foot goals set during the
// IK pass (OnAnimatorIK on the behaviours of the same object, once per frame
// after Update while the animator is enabled).
class Animator : public Described<Animator> {
public:
    struct IkGoal {
        float positionWeight = 0;
        float rotationWeight = 0;
        Vec3 position;
        Quat rotation;
    };

    bool applyRootMotion = false;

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
    const IkGoal& ik(AvatarIKGoal goal) const { return goals_[size_t(goal)]; }

    static const TypeInfo& describe();

private:
    IkGoal& Goal(AvatarIKGoal goal) { return goals_[size_t(goal)]; }

    std::map<std::string, bool> bools_;
    std::array<IkGoal, 4> goals_{};
};

}  // namespace brenko
