// Fights in the shipped play scene: Brenko's weapon, the enemies that come
// for him, deaths and the stages that bring each enemy on.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mission/PlaySceneFixture.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/Weapon.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

using State = EnemyAI::State;

class FightsTest : public PlaySceneFixture {
protected:
    // Mission 4 after its opening: Brenko on foot, its first three soldiers
    // standing well away from him.
    void OpenFortress() {
        Open(4);
        WatchOpening();
    }

    GameObject& brenko() { return *gm().Brenko; }
    Health& Of(GameObject* o) { return *o->GetComponent<Health>(); }
    EnemyAI& Ai(const char* name) { return *Named(name)->GetComponent<EnemyAI>(); }
    Weapon& weapon() { return *brenko().GetComponent<Weapon>(); }

    // Brenko stands `metres` south of the object, facing north.
    void StandSouthOf(const char* name, float metres) {
        Vec3 at = Named(name)->transform.position();
        brenko().transform.SetPose({{at.x, 0, at.z - metres}, Quat::Euler({0, 0, 0})});
    }

    // How many times the weapon's shot and the fights' hit sound played.
    int Shots() { return weapon().shotSound->timesPlayed(); }
    int Hits() { return weapon().hitSound->timesPlayed(); }

    void Fire() {
        engine.input.PressKey("fire");
        Frames(1);
    }

    // The enemies stand still and harmless, so that a test sees one at a time.
    void Calm(std::initializer_list<const char*> names) {
        for (const char* name : names) Ai(name).sightRange = Ai(name).attackRange = 0.01f;
    }

    float Yaw(const GameObject& o) { return o.transform.rotation().ToEuler().y; }

    // The fortress with its first soldier alone in the fight, hitting with
    // chance `accuracy`.
    EnemyAI& OneSoldier(float accuracy) {
        OpenFortress();
        Calm({"Enemy4_1", "Enemy4_2"});
        EnemyAI& enemy = Ai("Enemy4_0");
        enemy.accuracy = accuracy;
        return enemy;
    }
};

TEST_F(FightsTest, FireHitsTheNearestLivingEnemyInRangeAndTurnsBrenkoToIt) {
    OpenFortress();
    Calm({"Enemy4_0", "Enemy4_1", "Enemy4_2"});
    StandSouthOf("Enemy4_0", 10);
    brenko().transform.SetRotation(Quat::Euler({0, 90, 0}));
    Vec3 at = Named("Enemy4_0")->transform.position();
    Named("Enemy4_1")->transform.SetPosition({at.x, 0, at.z + 1.5f});
    Fire();
    EXPECT_FLOAT_EQ(Of(Named("Enemy4_0")).value, Of(Named("Enemy4_0")).maxValue - weapon().damage);
    EXPECT_FLOAT_EQ(Of(Named("Enemy4_1")).value, Of(Named("Enemy4_1")).maxValue);
    EXPECT_NEAR(std::fmod(Yaw(brenko()) + 360, 360), 0, 0.5);
    EXPECT_EQ(brenko().GetComponent<CharacterBrain>()->rightHandItem, weapon().item);
}

TEST_F(FightsTest, AShotWithinTheCooldownDoesNothingAndOneWithNoEnemyInRangeMisses) {
    OpenFortress();
    Calm({"Enemy4_0", "Enemy4_1", "Enemy4_2"});
    Health& target = Of(Named("Enemy4_0"));
    StandSouthOf("Enemy4_0", weapon().range - 0.5f);
    Fire();
    float afterFirst = target.value;
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Hits(), 1);
    RunFor(weapon().cooldown - 0.1);
    Fire();
    EXPECT_FLOAT_EQ(target.value, afterFirst);
    EXPECT_EQ(Shots(), 1) << "no shot is heard within the cooldown";
    RunFor(0.1);
    Fire();
    EXPECT_FLOAT_EQ(target.value, afterFirst - weapon().damage);
    EXPECT_EQ(Hits(), 2);

    StandSouthOf("Enemy4_0", weapon().range + 0.5f);
    RunFor(weapon().cooldown);
    Fire();
    EXPECT_FLOAT_EQ(target.value, afterFirst - weapon().damage);
    EXPECT_FALSE(gm().TpsHitmaker->showing());
    EXPECT_EQ(Shots(), 3) << "a miss is heard as a shot";
    EXPECT_EQ(Hits(), 2) << "and as no hit";
}

TEST_F(FightsTest, EachHitShowsTheMarkerForAQuarterSecond) {
    OpenFortress();
    Calm({"Enemy4_0", "Enemy4_1", "Enemy4_2"});
    StandSouthOf("Enemy4_0", 5);
    Fire();
    EXPECT_TRUE(gm().TpsHitmaker->showing());
    Frames(14);
    EXPECT_TRUE(gm().TpsHitmaker->showing());
    Frames(1);
    EXPECT_FALSE(gm().TpsHitmaker->showing());
}

// No attack while Brenko drives, or once the on-foot controls are gone.
TEST_F(FightsTest, NoShotWhileBrenkoDrivesOrIsDead) {
    OpenFortress();
    Calm({"Enemy4_0", "Enemy4_1", "Enemy4_2"});
    StandSouthOf("Enemy4_0", 5);
    Health& target = Of(Named("Enemy4_0"));
    gm().ToogleTpsControler(false);
    Fire();
    EXPECT_FLOAT_EQ(target.value, target.maxValue);
    gm().ToogleTpsControler(true);
    StandSouthOf("Enemy4_0", 5);
    Of(&brenko()).SetValue(0);
    Fire();
    EXPECT_FLOAT_EQ(target.value, target.maxValue);
}

TEST_F(FightsTest, AnEnemyStandsThenChasesThenAttacksAsBrenkoComesNear) {
    EnemyAI& enemy = OneSoldier(1);
    Frames(2);
    EXPECT_EQ(enemy.state(), State::Idle);

    StandSouthOf("Enemy4_0", enemy.sightRange - 1);
    Frames(2);
    EXPECT_EQ(enemy.state(), State::Chase);
    Vec3 velocity = Named("Enemy4_0")->GetComponent<Rigidbody>()->velocity;
    EXPECT_NEAR(velocity.Length(), enemy.speed, 1e-3);
    EXPECT_LT(velocity.z, 0) << "it comes south, towards Brenko";

    Health& own = Of(&brenko());
    StandSouthOf("Enemy4_0", enemy.attackRange - 1);
    Frames(1);
    EXPECT_EQ(enemy.state(), State::Attack);
    EXPECT_FLOAT_EQ(own.value, own.maxValue - enemy.damage);
    EXPECT_EQ(Hits(), 1) << "each hurt is heard";
    RunFor(enemy.cooldown - 0.1);
    EXPECT_FLOAT_EQ(own.value, own.maxValue - enemy.damage);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(own.value, own.maxValue - 2 * enemy.damage);
    EXPECT_EQ(Hits(), 2);
}

TEST_F(FightsTest, AnEnemyThatNeverHitsNeverHurtsAndNoneHurtsBrenkoWhileHeDrives) {
    EnemyAI& enemy = OneSoldier(0);
    Health& own = Of(&brenko());
    StandSouthOf("Enemy4_0", 1);
    RunFor(5 * enemy.cooldown);
    EXPECT_EQ(enemy.state(), State::Attack);
    EXPECT_FLOAT_EQ(own.value, own.maxValue);
    EXPECT_EQ(Hits(), 0) << "a miss is heard as no hit";

    enemy.accuracy = 1;
    gm().ToogleTpsControler(false);
    RunFor(3 * enemy.cooldown);
    EXPECT_EQ(enemy.state(), State::Idle);
    EXPECT_FLOAT_EQ(own.value, own.maxValue);
}

// Killed by Brenko: the death handler runs once, the body lies still, stops
// nothing, and the next shot goes past it to the one behind.
TEST_F(FightsTest, ADeadEnemyRunsItsBindingOnceAndNeitherAttacksNorTakesShots) {
    EnemyAI& enemy = OneSoldier(1);
    StandSouthOf("Enemy4_0", 3);
    Health& target = Of(Named("Enemy4_0"));
    target.SetValue(weapon().damage);
    Fire();
    EXPECT_TRUE(target.dead());
    EXPECT_EQ(gm().counter, 1);
    Frames(1);
    EXPECT_EQ(enemy.state(), State::Dead);
    EXPECT_FALSE(Named("Enemy4_0")->GetComponent<Collider>()->enabled());
    float own = Of(&brenko()).value;
    RunFor(3 * enemy.cooldown);
    EXPECT_FLOAT_EQ(Of(&brenko()).value, own);

    Health& behind = Of(Named("Enemy4_1"));
    Vec3 at = Named("Enemy4_0")->transform.position();
    Named("Enemy4_1")->transform.SetPosition({at.x, 0, at.z + 2});
    Fire();
    EXPECT_FLOAT_EQ(behind.value, behind.maxValue - weapon().damage);
    EXPECT_EQ(gm().counter, 1);
}

TEST_F(FightsTest, BrenkosDeathFailsTheMission) {
    OpenFortress();
    Of(&brenko()).SetValue(0);
    EXPECT_TRUE(gm().defeat->activeSelf());
    RunFor(2.1);
    EXPECT_TRUE(gm().panel[1]->activeSelf());
}

// One seed, one fight: the same hits land at the same frames.
TEST_F(FightsTest, OneSeedGivesOneFight) {
    auto fight = [](uint64_t seed) {
        Game other(std::make_unique<MemorySettings>(), seed);
        LevelSelection::LevelNo = 4;
        Splash::Device = 2;
        other.StartOn("GamePlay");
        Engine& e = other.engine();
        while (e.time.time < 17) e.Frame(kFrame);
        GameObject* brenko = GameManager::Instance->Brenko;
        Vec3 at = GameManager::Instance->Levels[4]->children().back()->transform.position();
        brenko->transform.SetPosition({at.x, 0, at.z - 5});
        std::vector<float> trace;
        for (int i = 0; i < 600; ++i) {
            e.Frame(kFrame);
            trace.push_back(brenko->GetComponent<Health>()->value);
        }
        return trace;
    };
    std::vector<float> first = fight(7);
    EXPECT_EQ(first, fight(7));
    EXPECT_LT(first.back(), first.front());
    EXPECT_NE(first, fight(8));
}

// Each mission's enemies stand only from the stage that fights them.
TEST_F(FightsTest, TheFortressBringsItsSoldiersOnGroupByGroup) {
    OpenFortress();
    EXPECT_TRUE(Named("Enemy4_2")->activeInHierarchy());
    EXPECT_FALSE(Named("Enemy4_3")->activeInHierarchy());
    EXPECT_FALSE(Named("Enemy4_6")->activeInHierarchy());
    gm().MidpointEnemies[4]->SetActive(true);
    gm().SKIpMid();
    EXPECT_TRUE(Named("Enemy4_6")->activeInHierarchy());
}

TEST_F(FightsTest, MissionZerosGuardsComeWithTheLastStage) {
    Open(0);
    WatchOpening();
    EXPECT_FALSE(Named("Enemy0_0")->activeInHierarchy());
    gm().SKIpMid();
    EXPECT_TRUE(Named("Enemy0_0")->activeInHierarchy());
    for (EnemyAI* enemy : engine.ComponentsOf<EnemyAI>()) {
        if (!enemy->gameObject()->activeInHierarchy()) continue;
        EXPECT_GT((enemy->transform().position() - brenko().transform.position()).Length(), enemy->sightRange)
            << enemy->gameObject()->name << " stands where the stage leaves Brenko";
    }
}

// After sparing him the bomber waits at the docks, and the end scene there
// pays nothing: his death ends the mission.
TEST_F(FightsTest, TheSpareVariantsEndSceneLeavesTheVictoryToTheBombersDeath) {
    prefs().SetInt(keys::Chip, 1);
    Open(2);
    Frames(1);
    EXPECT_FALSE(gm().EmenyMan->activeInHierarchy());
    gm().EndAniamtion[2]->SetActive(true);
    RunFor(gm().EndAniamtion[2]->GetComponent<CutScene>()->length + 2.5);
    EXPECT_FALSE(gm().panel[0]->activeSelf());
    EXPECT_EQ(prefs().GetInt("UnlockLevel2"), 0);
}

}  // namespace
}  // namespace brenko

namespace brenko {
namespace {

// A player who takes the enemies on from within the weapon's range: walks
// at the nearest one standing, fires as soon as it is in range, and pays
// for a refill when the button comes up.
class BalanceTest : public FightsTest {
protected:
    static constexpr float kWalkMetresPerSecond = 4;

    // Fights every shown enemy until none stands, for at most `seconds`;
    // false when Brenko died.
    bool FightItOut(double seconds = 120) {
        Health& own = Of(&brenko());
        for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
            EnemyAI* target = NearestStanding();
            if (!target) return true;
            if (own.dead()) return false;
            if (gm().HealthButton->activeInHierarchy() && refills_ == 0) {
                ++refills_;
                own.SetValue(own.maxValue);
            }
            Vec3 way = target->transform().position() - brenko().transform.position();
            float distance = std::hypot(way.x, way.z);
            if (distance > weapon().range - 0.5f) {
                float step = kWalkMetresPerSecond * float(kFrame) / distance;
                brenko().transform.SetPosition(brenko().transform.position() + Vec3{way.x * step, 0, way.z * step});
            } else {
                engine.input.PressKey("fire");
            }
            Frames(1);
        }
        return NearestStanding() == nullptr;
    }

    EnemyAI* NearestStanding() {
        EnemyAI* nearest = nullptr;
        float best = 0;
        for (EnemyAI* enemy : engine.ComponentsOf<EnemyAI>()) {
            if (!enemy->gameObject()->activeInHierarchy() || !enemy->alive()) continue;
            float d = (enemy->transform().position() - brenko().transform.position()).Length();
            if (!nearest || d < best) nearest = enemy, best = d;
        }
        return nearest;
    }

    void PlaceBrenkoAt(const GameObject& pose) { brenko().transform.SetPose(pose.transform.WorldPose()); }

    // Where the "Midpoint" step leaves him: beside the car at the middle point.
    void AtTheMidpoint(int n) {
        car().transform().SetPose(gm().MidPos[size_t(n)]->transform.WorldPose());
        gm().ToogleTpsControler(true);
        gm().MidpointEnemies[size_t(n)]->SetActive(true);
    }

    int refills_ = 0;
};

// Mission 0's guards and mission 2's thugs, after the middle scene.
class LastStageBalanceTest : public BalanceTest, public ::testing::WithParamInterface<int> {};

TEST_P(LastStageBalanceTest, ThreeEnemiesAfterTheMiddleScene) {
    Open(GetParam());
    WatchOpening();
    gm().SKIpMid();
    EXPECT_TRUE(FightItOut());
    EXPECT_EQ(gm().counter, 3);
    EXPECT_EQ(refills_, 0);
}

INSTANTIATE_TEST_SUITE_P(Missions, LastStageBalanceTest, ::testing::Values(0, 2));

TEST_F(BalanceTest, MissionThreesGunmenThenTormel) {
    Open(3);
    WatchOpening();
    gm().SKIpMid();
    ASSERT_TRUE(FightItOut());
    RunFor(1.6);
    ASSERT_TRUE(gm().Mid24Anaimtion->activeInHierarchy());
    RunFor(gm().Mid24Anaimtion->GetComponent<CutScene>()->length + 0.1);
    ASSERT_TRUE(gm().Tormel->activeInHierarchy());
    EXPECT_TRUE(FightItOut());
    RunFor(1.6);
    EXPECT_TRUE(gm().EndAniamtion[3]->activeInHierarchy());
    EXPECT_LE(refills_, 1);
}

TEST_F(BalanceTest, MissionFoursThreeGroups) {
    OpenFortress();
    ASSERT_TRUE(FightItOut());
    EXPECT_TRUE(car().carEnterCheckPoint->activeSelf());
    AtTheMidpoint(4);
    ASSERT_TRUE(FightItOut());
    RunFor(1.1);
    ASSERT_TRUE(gm().MidAniamtion[4]->activeInHierarchy());
    RunFor(gm().MidAniamtion[4]->GetComponent<CutScene>()->length + 0.1);
    ASSERT_TRUE(FightItOut());
    RunFor(1.1);
    EXPECT_TRUE(gm().EndAniamtion[4]->activeInHierarchy());
    EXPECT_LE(refills_, 1);
}

TEST_F(BalanceTest, TheSpareVariantsBomber) {
    prefs().SetInt(keys::Chip, 1);
    Open(2);
    Frames(1);
    gm().EmenyMan->SetActive(true);
    gm().ToogleTpsControler(true);
    PlaceBrenkoAt(*gm().EndPosSpare);
    EXPECT_TRUE(FightItOut());
    EXPECT_TRUE(gm().EndAniamtionSpare->activeInHierarchy());
}

}  // namespace
}  // namespace brenko
