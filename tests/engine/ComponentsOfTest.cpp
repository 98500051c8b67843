// Finding live components by described type, as the frame does each step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60;

// Asking for the base type Collider finds boxes and spheres alike. The order is that in which the
// components were added, across objects.
TEST(ComponentsOf, FollowsComponentsAsTheyComeAndGoInCreationOrder) {
    Engine engine{std::make_unique<MemorySettings>()};
    GameObject* crate = engine.CreateObject("Crate");
    auto& box = crate->AddComponent<BoxCollider>();
    EXPECT_THAT(engine.ComponentsOf<Collider>(), ElementsAre(&box));
    EXPECT_THAT(engine.ComponentsOf<Rigidbody>(), IsEmpty());

    auto& ball = engine.CreateObject("Ball")->AddComponent<SphereCollider>();
    // Added to the older crate after the ball's collider, and it must not show up among the
    // colliders.
    auto& body = crate->AddComponent<Rigidbody>();
    EXPECT_THAT(engine.ComponentsOf<Collider>(), ElementsAre(&box, &ball));
    EXPECT_THAT(engine.ComponentsOf<Rigidbody>(), ElementsAre(&body));

    engine.Destroy(&box);
    // The lookup is checked after a frame has run, which gives the engine the chance to carry out
    // the Destroy.
    engine.Frame(kFrame);
    EXPECT_THAT(engine.ComponentsOf<Collider>(), ElementsAre(&ball));
    // Destroying the object takes its Rigidbody along, while the ball on another object stays.
    engine.Destroy(crate);
    engine.Frame(kFrame);
    EXPECT_THAT(engine.ComponentsOf<Rigidbody>(), IsEmpty());
    EXPECT_THAT(engine.ComponentsOf<SphereCollider>(), ElementsAre(&ball));
}

}  // namespace
}  // namespace brenko
