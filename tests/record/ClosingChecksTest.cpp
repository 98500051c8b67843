#include <gtest/gtest.h>

#include <string>

#include "app/record/ClosingChecks.h"
#include "app/record/RefNamer.h"
#include "mission/GameManager.h"
#include "platform/kits/Health.h"
#include "support/GameFixture.h"

namespace brenko {
namespace {

const std::string kHealthLine = "expect GameManager.Brenko:Health.value == ";

using ClosingChecksTest = GameFixture;

std::string Closing(Engine& engine) { return ClosingChecks().Lines(engine, RefNamer(engine), {}); }

// What the enemies' shots left of Brenko's health closes a recording of the
// play scene, in full, so that the replay's fight must leave the same; a
// recording closed in the menu, where there is no Brenko, has no such line.
TEST_F(ClosingChecksTest, StateBrenkosHealthWhereThereIsABrenko) {
    ASSERT_TRUE(game.StartOn("MainMenu"));
    Frames(2);
    EXPECT_EQ(Closing(engine).find(kHealthLine), std::string::npos) << Closing(engine);

    ASSERT_TRUE(game.StartOn("GamePlay"));
    Frames(2);
    Health& health = *GameManager::Instance->Brenko->GetComponent<Health>();
    health.TakeDamage(1000 / 3.0f);
    std::string lines = Closing(engine);
    size_t at = lines.find(kHealthLine);
    ASSERT_NE(at, std::string::npos) << lines;
    EXPECT_EQ(std::stof(lines.substr(at + kHealthLine.size())), health.value) << lines;
}

}  // namespace
}  // namespace brenko
