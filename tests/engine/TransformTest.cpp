/*
 * Checks that a world pose, once read, is not served stale after a change to the object or its
 * ancestors. The test builds a chain of root, middle and leaf beside a separate object, reads the
 * leaf's pose, applies one change and reads it again. The result is held against Composed, which
 * works the pose out afresh from the local values up the chain. A new kind of change needs only
 * another PoseChange in the list.
 */
#include <gmock/gmock.h>

#include <functional>

#include "EngineFixture.h"

namespace brenko {
namespace {

// A world pose read once is kept; every change below must show at the next
// read, whichever level of the chain it touches.
struct PoseChange {
    const char* name;
    std::function<void(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& other)> change;

    // Names the case in test output, since a std::function has no readable value to print.
    friend void PrintTo(const PoseChange& c, std::ostream* os) { *os << c.name; }
};

class TransformTest : public EngineTest, public ::testing::WithParamInterface<PoseChange> {};

Pose Composed(const GameObject& object) {
    // Only local values are read here, never WorldPose, so a stale kept pose cannot slip into the
    // expected one too.
    Pose local{object.transform.localPosition, object.transform.localRotation};
    return object.parent() ? Composed(*object.parent()).Compose(local) : local;
}

TEST_P(TransformTest, AKeptWorldPoseFollowsEveryChangeAboveAndAtTheObject) {
    GameObject& root = Make("root");
    GameObject& middle = Make("middle", &root);
    GameObject& leaf = Make("leaf", &middle);
    GameObject& other = Make("other");
    root.transform.localPosition = {10, 0, 0};
    root.transform.localRotation = Quat::Euler({0, 90, 0});
    middle.transform.localPosition = {0, 0, 5};
    leaf.transform.localPosition = {1, 2, 3};
    other.transform.localPosition = {-7, 0, 4};
    (void)leaf.transform.WorldPose();

    // The leaf now stands at (18, 2, -1): the root's yaw puts the middle at (15, 0, 0) and turns
    // the leaf's (1, 2, 3) into (3, 2, -1). After ParentPosition, for example, the middle is at
    // (8, 0, 0) and the leaf at (11, 2, -1).
    GetParam().change(root, middle, leaf, other);
    Pose kept = leaf.transform.WorldPose(), expected = Composed(leaf);
    EXPECT_LT((kept.position - expected.position).Length(), 1e-5f);
    EXPECT_LT(Quat::Angle(kept.rotation, expected.rotation), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformTest,
    ::testing::Values(
        PoseChange{"Nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}},
        PoseChange{"OwnPosition", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform.localPosition.x = 4; }},
        PoseChange{"OwnRotation",
                   [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform.localRotation = Quat::Euler({0, 0, 30}); }},
        PoseChange{"ParentPosition",
                   [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform.localPosition.z = -2; }},
        PoseChange{"RootRotation",
                   [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform.localRotation = Quat::Euler({0, 45, 0}); }},
        PoseChange{"RootMovedInWorld", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform.SetPosition({3, 1, 3}); }},
        PoseChange{"NewParent", [](GameObject&, GameObject&, GameObject& l, GameObject& o) { l.SetParent(&o); }},
        PoseChange{"NewParentKeepingItsWorldPose",
                   [](GameObject&, GameObject&, GameObject& l, GameObject& o) { l.SetParent(&o, true); }},
        PoseChange{"ParentLeftItsRoot", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.SetParent(nullptr); }},
        PoseChange{"ParentReadFirstThenMoved",
                   [](GameObject& r, GameObject& m, GameObject&, GameObject&) {
                       (void)m.transform.WorldPose();
                       // The middle's pose was read just before, so it is up to date for the old
                       // root. The leaf has to notice a move beyond its direct parent: its world y
                       // goes from 2 to 10.
                       r.transform.localPosition.y = 8;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
