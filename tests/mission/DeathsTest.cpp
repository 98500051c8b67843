// The shared kill counter and the death handlers that move the missions on.

#include "mission/PlaySceneFixture.h"
#include "platform/engine/render/Camera.h"
#include "platform/kits/Health.h"
#include "progress/Keys.h"

namespace brenko {

namespace {

using Handler = void (GameManager::*)();

// Which scene object a handler's threshold brings out, and after how long.
struct Threshold {
    const char* name;
    int mission;
    // Handlers called in order, one death each; the last one's threshold acts.
    std::vector<Handler> deaths;
    double delaySeconds;
    GameObject* (*shows)(GameManager&);
};

void PrintTo(const Threshold& t, std::ostream* os) { *os << t.name; }

std::vector<Handler> Repeat(Handler h, int times, std::vector<Handler> before = {}) {
    for (int i = 0; i < times; ++i) before.push_back(h);
    return before;
}

class DeathThresholdTest : public PlaySceneFixture, public ::testing::WithParamInterface<Threshold> {};

// Each threshold is reached by the death that brings the counter to it, one
// handler counting on from the others; one death short shows nothing.
TEST_P(DeathThresholdTest, TheDeathThatReachesTheThresholdActsAfterItsDelay) {
    const Threshold& t = GetParam();
    Open(t.mission);
    WatchOpening();
    GameObject* shown = t.shows(gm());
    for (size_t i = 0; i + 1 < t.deaths.size(); ++i) (gm().*t.deaths[i])();
    RunFor(t.delaySeconds + 0.1);
    EXPECT_FALSE(shown->activeInHierarchy()) << "one death short";
    (gm().*t.deaths.back())();
    EXPECT_EQ(gm().counter, int(t.deaths.size()));
    if (t.delaySeconds > 0) {
        RunFor(t.delaySeconds - 0.05);
        EXPECT_FALSE(shown->activeInHierarchy()) << "before its delay";
        RunFor(0.1);
    }
    EXPECT_TRUE(shown->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, DeathThresholdTest,
    ::testing::Values(
        Threshold{"RevealAtThree", 0, Repeat(&GameManager::ondead, 3), 0,
                  [](GameManager& gm) -> GameObject* { return gm.MidPoint2; }},
        Threshold{"CarOpensAtThree", 4, Repeat(&GameManager::ondaed51, 3), 0,
                  [](GameManager& gm) -> GameObject* { return gm.playerCs->carEnterCheckPoint; }},
        Threshold{"SiegeSceneAtSix", 3, Repeat(&GameManager::onDead4, 6), 1.5,
                  [](GameManager& gm) -> GameObject* { return gm.Mid24Anaimtion; }},
        Threshold{"MiddleSceneAtSixAfterTheCar", 4,
                  Repeat(&GameManager::ondead52, 3, Repeat(&GameManager::ondaed51, 3)), 1,
                  [](GameManager& gm) -> GameObject* { return gm.MidAniamtion[4]; }},
        Threshold{"EndSceneAtNine", 4,
                  Repeat(&GameManager::ondead53, 3,
                         Repeat(&GameManager::ondead52, 3, Repeat(&GameManager::ondaed51, 3))),
                  1, [](GameManager& gm) -> GameObject* { return gm.EndAniamtion[4]; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySceneFixture, AFourthDeathChangesNothing) {
    Open(0);
    WatchOpening();
    for (int i = 0; i < 3; ++i) gm().ondead();
    gm().MidPoint2->SetActive(false);
    gm().ondead();
    EXPECT_EQ(gm().counter, 4);
    EXPECT_FALSE(gm().MidPoint2->activeSelf());
}

// Only mission 3 counts these deaths; elsewhere they leave the counter be.
TEST_F(PlaySceneFixture, SiegeDeathsOutsideMissionThreeDoNotCount) {
    Open(4);
    WatchOpening();
    for (int i = 0; i < 6; ++i) gm().onDead4();
    EXPECT_EQ(gm().counter, 0);
    RunFor(2);
    EXPECT_FALSE(gm().Mid24Anaimtion->activeSelf());
}

// The scene binds each enemy's death to its handler: killing mission 4's
// soldiers moves the counter.
TEST_F(PlaySceneFixture, ShippedEnemiesCallTheirHandlers) {
    Open(4);
    WatchOpening();
    for (const char* name : {"Enemy4_0", "Enemy4_1", "Enemy4_2"})
        Named(name)->GetComponent<Health>()->Kill();
    EXPECT_EQ(gm().counter, 3);
    EXPECT_TRUE(car().carEnterCheckPoint->activeSelf());
}

// A death during a refill still hides the refill button; the refill's
// last step hides it again.
TEST_F(PlaySceneFixture, ADeathDuringARefillHidesTheButton) {
    Open(4);
    WatchOpening();
    gm().HealthButton->SetActive(true);
    gm().heathfuill();
    for (int i = 0; i < 3; ++i) gm().ondaed51();
    EXPECT_FALSE(gm().HealthButton->activeSelf());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(gm().Brenko->GetComponent<Health>()->value, 1000);
    EXPECT_FALSE(gm().HealthButton->activeSelf());
}

TEST_F(PlaySceneFixture, TormelsDeathStartsTheEndSceneAfterOneAndAHalfSeconds) {
    Open(3);
    WatchOpening();
    gm().afterdead();
    EXPECT_TRUE(gm().Tormel->activeSelf());
    EXPECT_TRUE(gm().HEalthbool);
    ExpectAt(gm().Brenko, gm().BrenkoEndPos4);
    gm().Tormel->GetComponent<Health>()->Kill();
    RunFor(1.45);
    EXPECT_TRUE(gm().Tormel->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(gm().Tormel->activeSelf());
    EXPECT_TRUE(gm().EndAniamtion[3]->activeInHierarchy());
    EXPECT_FALSE(gm().pausebtn->activeSelf());
    EXPECT_FALSE(gm().TpsCamera->enabled());
}

}  // namespace
}  // namespace brenko

namespace brenko {
namespace {

// Death is final: no refill is offered to a dead Brenko, on the fail panel
// or anywhere, and a refill paid before cannot bring him back.
TEST_F(PlaySceneFixture, ADeadBrenkoIsOfferedNoRefillAndStaysDead) {
    Open(4);
    WatchOpening();
    Health& health = *gm().Brenko->GetComponent<Health>();
    health.Kill();
    RunFor(2.1);
    ASSERT_TRUE(gm().panel[1]->activeSelf());
    EXPECT_FALSE(gm().HealthButton->activeSelf());
    gm().heathfuill();
    RunFor(1);
    EXPECT_TRUE(health.dead());
    EXPECT_FLOAT_EQ(health.value, 0);
    EXPECT_FALSE(gm().HealthButton->activeSelf());
}

// An end scene started by a death hides the refill button for its whole
// length, however low Brenko's health.
struct EndScene {
    const char* name;
    int mission;
    int chip;
    void (*start)(GameManager&);
    GameObject* (*scene)(GameManager&);
};

void PrintTo(const EndScene& e, std::ostream* os) { *os << e.name; }

class EndSceneRefillTest : public PlaySceneFixture, public ::testing::WithParamInterface<EndScene> {};

TEST_P(EndSceneRefillTest, TheRefillStaysHiddenForTheScenesLength) {
    const EndScene& e = GetParam();
    prefs().SetInt(keys::Chip, e.chip);
    Open(e.mission);
    WatchOpening();
    gm().Brenko->GetComponent<Health>()->SetValue(300);
    Frames(1);
    ASSERT_TRUE(gm().HealthButton->activeSelf());
    e.start(gm());
    RunFor(1.6);
    CutScene& scene = *e.scene(gm())->GetComponent<CutScene>();
    ASSERT_TRUE(scene.playing());
    while (scene.playing()) {
        Frames(1);
        ASSERT_FALSE(gm().HealthButton->activeSelf()) << "at " << scene.played() << " s of the scene";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, EndSceneRefillTest,
    ::testing::Values(EndScene{"NinthDeath", 4, 0,
                               [](GameManager& gm) {
                                   gm.counter = 8;
                                   gm.ondead53();
                               },
                               [](GameManager& gm) -> GameObject* { return gm.EndAniamtion[4]; }},
                      EndScene{"Bomber", 2, 1, [](GameManager& gm) { gm.ondeadBomber(); },
                               [](GameManager& gm) -> GameObject* { return gm.EndAniamtionSpare; }},
                      EndScene{"Tormel", 3, 0, [](GameManager& gm) { gm.ondeadtormel(); },
                               [](GameManager& gm) -> GameObject* { return gm.EndAniamtion[3]; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
