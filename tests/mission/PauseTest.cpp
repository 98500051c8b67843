// Pause and what covers the game: no fight goes on behind the pause panel,
// a full-screen ad, the loading panel or a cut-scene, wherever its enemy
// stands in the scene; and the resume brings back what the pause hid.

#include "mission/PlaySceneFixture.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

// A named fighter who stands outside the mission's stage root: Tormel
// under the world, the bomber under the spare variant's root.
struct Fighter {
    const char* name;
    int mission;
    int chip;
    GameObject* (*of)(GameManager&);
};

// What covers the game, and takes it away again.
struct Cover {
    const char* name;
    void (*put)(PlaySceneFixture&, GameManager&);
    void (*take)(PlaySceneFixture&, GameManager&);
};

void PrintTo(const Fighter& f, std::ostream* os) { *os << f.name; }
void PrintTo(const Cover& c, std::ostream* os) { *os << c.name; }

class HeldFightTest : public PlaySceneFixture,
                      public ::testing::WithParamInterface<std::tuple<Fighter, Cover>> {
public:
    SimulatedAdsSdk& ads() { return sdk; }

protected:
    // The fighter alone in the fight, sure to hit, Brenko within its reach.
    GameObject& FaceTheFighter(const Fighter& fighter) {
        prefs().SetInt(keys::Chip, fighter.chip);
        Open(fighter.mission);
        WatchOpening();
        GameObject& enemy = *fighter.of(gm());
        for (EnemyAI* other : engine.ComponentsOf<EnemyAI>())
            if (other->gameObject() != &enemy) other->sightRange = other->attackRange = 0.01f;
        enemy.SetActive(true);
        EnemyAI& ai = *enemy.GetComponent<EnemyAI>();
        ai.accuracy = 1;
        Vec3 at = enemy.transform.position();
        gm().Brenko->transform.SetPosition({at.x, 0, at.z - (ai.attackRange + ai.sightRange) / 2});
        return enemy;
    }

    float BrenkosHealth() { return gm().Brenko->GetComponent<Health>()->value; }
};

TEST_P(HeldFightTest, NoEnemyMovesOrHurtsWhileCoveredAndTheFightGoesOnAfter) {
    const auto& [fighter, cover] = GetParam();
    GameObject& enemy = FaceTheFighter(fighter);
    EnemyAI& ai = *enemy.GetComponent<EnemyAI>();
    cover.put(*this, gm());
    Vec3 from = enemy.transform.position();
    RunFor(10);
    EXPECT_FLOAT_EQ(BrenkosHealth(), gm().Brenko->GetComponent<Health>()->maxValue);
    EXPECT_LT((enemy.transform.position() - from).Length(), 1e-3f) << enemy.name << " moved while covered";
    EXPECT_EQ(enemy.GetComponent<Rigidbody>()->velocity.Length(), 0);

    cover.take(*this, gm());
    RunFor(3 + 2 * ai.cooldown);
    EXPECT_LT(BrenkosHealth(), gm().Brenko->GetComponent<Health>()->maxValue) << "the fight goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Covers, HeldFightTest,
    ::testing::Combine(
        ::testing::Values(Fighter{"Tormel", 3, 0, [](GameManager& gm) -> GameObject* { return gm.Tormel; }},
                          Fighter{"Bomber", 2, 1, [](GameManager& gm) -> GameObject* { return gm.EmenyMan; }}),
        ::testing::Values(
            Cover{"PausePanel", [](PlaySceneFixture&, GameManager& gm) { gm.Pause(); },
                  [](PlaySceneFixture& t, GameManager& gm) {
                      static_cast<HeldFightTest&>(t).ads().Close();
                      gm.resume();
                  }},
            Cover{"FullScreenAd",
                  [](PlaySceneFixture& t, GameManager& gm) {
                      gm.heath();
                      ASSERT_TRUE(static_cast<HeldFightTest&>(t).ads().FullScreenAdOnScreen());
                  },
                  [](PlaySceneFixture& t, GameManager&) { static_cast<HeldFightTest&>(t).ads().Close(); }},
            Cover{"LoadingPanel", [](PlaySceneFixture&, GameManager& gm) { gm.loading->SetActive(true); },
                  [](PlaySceneFixture&, GameManager& gm) { gm.loading->SetActive(false); }},
            // Played for longer than the hold, so that its end leads nowhere.
            Cover{"CutScene",
                  [](PlaySceneFixture&, GameManager& gm) {
                      gm.KillAnim->GetComponent<CutScene>()->length = 60;
                      gm.KillAnim->SetActive(true);
                  },
                  [](PlaySceneFixture&, GameManager& gm) { gm.KillAnim->SetActive(false); }})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// The spare variant's stage is its own root; the kill variant's root stays
// put away through its pause.
TEST_F(PlaySceneFixture, TheResumeBringsBackOnlyWhatThePauseHid) {
    prefs().SetInt(keys::Chip, 1);
    Open(2);
    Frames(1);
    ASSERT_FALSE(gm().Levels[2]->activeSelf());
    gm().Pause();
    gm().resume();
    EXPECT_FALSE(gm().Levels[2]->activeSelf());
    EXPECT_TRUE(gm().lvl3spare->activeSelf());
}

TEST_F(PlaySceneFixture, TheResumeBringsBackTheStageThePauseHid) {
    Open(3);
    WatchOpening();
    gm().Pause();
    gm().Pause();
    EXPECT_FALSE(gm().Levels[3]->activeSelf());
    gm().resume();
    EXPECT_TRUE(gm().Levels[3]->activeSelf());
}

}  // namespace
}  // namespace brenko
