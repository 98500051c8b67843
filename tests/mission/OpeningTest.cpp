// The opening cut-scene, its ad-gated skip and the first stage of each
// mission.

#include <cmath>

#include "mission/PlaySceneFixture.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/MiniMapRoute.h"

namespace brenko {

namespace {
// The opening is still on screen and waits for its end.
void ExpectOpeningPlays(GameManager& gm) {
    // The mission is read from LevelSelection::LevelNo, not passed in, so this holds only while
    // that still names the mission on screen.
    EXPECT_TRUE(gm.StartAniamtions[size_t(LevelSelection::LevelNo)]->activeInHierarchy());
    EXPECT_TRUE(gm.Skip->activeInHierarchy());
    EXPECT_FALSE(gm.Restart->activeSelf());
}

// Holds for missions that start driving and on foot alike; what differs between them is checked by
// the caller. The mission passed in must be the one opened, and the parked dummy car is picked by
// the vehicle index carried over from the garage.
void ExpectFirstStageShown(GameManager& gm, int n) {
    EXPECT_FALSE(gm.StartAniamtions[size_t(n)]->activeSelf());
    EXPECT_FALSE(gm.BlackPanel->activeSelf());
    EXPECT_FALSE(gm.Skip->activeSelf());
    EXPECT_FALSE(gm.DummyCarsLvl5[size_t(VehicleSelectionN::_index)]->activeSelf());
    EXPECT_TRUE(gm.StartArrows[size_t(n)]->activeSelf());
    EXPECT_TRUE(gm.FootArrow1[size_t(n)]->activeSelf());
    for (GameObject* caption : gm.AniamtionText->children()) EXPECT_FALSE(caption->activeSelf());
    EXPECT_TRUE(gm.Restart->activeSelf());
    EXPECT_TRUE(gm.pausebtn->activeSelf());
    EXPECT_TRUE(gm.bgmusic->isPlaying());
    EXPECT_TRUE(gm.MusicOfBtn->activeSelf());
}
}  // namespace

// ---- the skip ----------------------------------------------------------------------------

TEST_F(PlaySceneFixture, SkippingWithoutInternetShowsTheNoticeForTwoSeconds) {
    Open(0);
    // Open returns before any frame has run, so a few are run before the button is pressed.
    Frames(3);
    engine.device.internetReachable = false;
    Press("SkipButton");
    EXPECT_TRUE(gm().NoNetPanel->activeInHierarchy());
    EXPECT_FALSE(gm().CheckingNet->activeSelf());
    EXPECT_EQ(Showing(), std::nullopt);
    // 1.9 s and then 2.1 s in total lie on either side of the notice's two seconds.
    RunFor(1.9);
    EXPECT_TRUE(gm().NoNetPanel->activeInHierarchy());
    RunFor(0.2);
    EXPECT_FALSE(gm().NoNetPanel->activeInHierarchy());
    ExpectOpeningPlays(gm());
}

// The reward ends the opening half a second after the ad reports it.
TEST_F(PlaySceneFixture, AWatchedAdSkipsTheOpening) {
    Open(0);
    Frames(3);
    Press("SkipButton");
    EXPECT_TRUE(gm().CheckingNet->activeInHierarchy());
    // A skip asks for a rewarded interstitial, unlike the health refill, which shows a plain
    // rewarded ad.
    ASSERT_EQ(Showing(), AdKind::RewardedInterstitial);
    ASSERT_TRUE(sdk.Watch());
    // 0.4 s is short of the half second and 0.6 s in total is past it, so both the wait and its
    // end are seen.
    RunFor(0.4);
    ExpectOpeningPlays(gm());
    RunFor(0.2);
    ExpectFirstStageShown(gm(), 0);
    EXPECT_FALSE(gm().CheckingNet->activeInHierarchy()) << "it goes with the skip button";
}

// The reward of a skip asked in a play scene that has been replaced since
// (the player restarted) reaches nothing: the old controller is freed.
TEST_F(PlaySceneFixture, ASkipRewardAfterTheSceneWasReplacedChangesNothing) {
    Open(1);
    Frames(3);
    Press("SkipButton");
    ASSERT_TRUE(sdk.Watch());
    // The scene is replaced while the reward is still waiting out its half second. The second that
    // follows outlasts that wait, so a reward that still reached something would show.
    engine.scenes.LoadScene("GamePlay");
    Frames(1);
    RunFor(1);
    // gm() looks the instance up afresh, so these checks read the new scene's controller.
    ExpectOpeningPlays(gm());
    // Mission 1 starts on foot, so an active walking player would mean that the first stage had
    // been laid out.
    EXPECT_FALSE(gm().TpsPalyer->activeSelf());
}

TEST_F(PlaySceneFixture, AClosedAdLeavesTheOpeningToItsEnd) {
    Open(0);
    Frames(3);
    Press("SkipButton");
    ASSERT_TRUE(sdk.Close());
    // Far longer than a reward needs to act, yet shorter than the opening, which must still be
    // playing afterwards.
    RunFor(2);
    ExpectOpeningPlays(gm());
    WatchOpening();
    ExpectFirstStageShown(gm(), 0);
}

// A reward that arrives after the opening ended by itself must not pull a
// driving player back to the start.
TEST_F(PlaySceneFixture, TheFirstStageIsLaidOutOnce) {
    Open(1);
    WatchOpening();
    // The button is shown by hand, which saves walking Brenko to the car.
    gm().Enter->SetActive(true);
    Press("EnterButton");
    // Makes the call of a late reward directly. Laying the stage out again would put the player
    // back on foot and stop the engine.
    gm().sKIpAnim();
    EXPECT_FALSE(gm().TpsPalyer->activeSelf());
    EXPECT_TRUE(gm().playerRcc->engineRunning());
    EXPECT_TRUE(gm().RccCanvas->activeSelf());
}

// ---- the first stage --------------------------------------------------------------------------

// Mission 0 starts in the car, whatever the music was.
TEST_F(PlaySceneFixture, TheFirstMissionStartsDriving) {
    // Stored as 1 beforehand so that the 0 read later must have been written by the start of the
    // mission.
    prefs().SetInt("BGM", 1);
    Open(0, 4);
    WatchOpening();
    ExpectFirstStageShown(gm(), 0);
    EXPECT_EQ(prefs().GetInt("BGM"), 0);
    EXPECT_TRUE(gm().minimapCanvas->activeSelf());
    EXPECT_TRUE(gm().RccCanvas->activeSelf());
    EXPECT_TRUE(gm().RccCamera->activeSelf());
    EXPECT_TRUE(gm().Exit->activeInHierarchy());
    EXPECT_FALSE(gm().TpsAudioListener->enabled());
    EXPECT_FALSE(gm().TpsPalyer->activeSelf());
    EXPECT_TRUE(gm().currentPlayer->activeInHierarchy());
    EXPECT_TRUE(gm().playerRcc->engineRunning());
    EXPECT_EQ(CarController::activePlayerVehicle, gm().playerRcc);
    EXPECT_TRUE(car().Yaret->activeInHierarchy());
    EXPECT_TRUE(gm().Levels[0]->activeSelf());
    // The car and the driving camera take their places with the next frame, so both are measured
    // after it.
    Frames(1);
    ExpectAt(gm().currentPlayer, gm().StartPos[0]);
    const CarCamera& camera = *gm().RccCam;
    Vec3 behind = gm().RccCamera->transform.position() - gm().currentPlayer->transform.position();
    // The camera sits a set distance behind and a set height above the car, so the straight line
    // between them is the hypotenuse: 4 back and 3 up would give 5.
    EXPECT_NEAR(behind.Length(), std::hypot(camera.distance, camera.height), 1e-3) << "the driving camera follows the car";
}

struct OnFootCase {
    int mission;
    int instruction;  // -1: none
    // Whether the checkpoint for entering the car is already active when the stage begins.
    bool carOpen;
};

class OnFootStart : public PlaySceneFixture, public ::testing::WithParamInterface<OnFootCase> {};

// Later missions start on foot beside the car parked at the start.
TEST_P(OnFootStart, LaysOutTheFirstStage) {
    int n = GetParam().mission;
    Open(n, 1);
    WatchOpening();
    ExpectFirstStageShown(gm(), n);
    EXPECT_TRUE(gm().TpsPalyer->activeSelf());
    EXPECT_TRUE(gm().TpsCamera->enabled());
    EXPECT_FALSE(gm().RccCanvas->activeSelf());
    EXPECT_FALSE(gm().playerRcc->engineRunning());
    EXPECT_TRUE(gm().currentPlayer->activeInHierarchy());
    EXPECT_TRUE(gm().Levels[size_t(n)]->activeSelf());
    // Brenko is in place at once, while the car's pose is compared one frame later.
    ExpectAt(gm().Brenko, gm().TpsStartPos[size_t(n)]);
    Frames(1);
    ExpectAt(gm().currentPlayer, gm().StartPos[size_t(n)]);
    EXPECT_EQ(car().carEnterCheckPoint->activeSelf(), GetParam().carOpen);
    // The index is compared as a signed number, so -1 matches no instruction and all of them must
    // be hidden; otherwise exactly the named one shows.
    for (size_t i = 0; i < gm().Instructions.size(); ++i)
        EXPECT_EQ(gm().Instructions[i]->activeSelf(), int(i) == GetParam().instruction) << "instruction " << i;
}

// Mission 0 starts in the car and mission 2 depends on the stored choice, so both have tests of
// their own. Mission 4 is the one whose car is not open yet.
INSTANTIATE_TEST_SUITE_P(Missions, OnFootStart,
                         ::testing::Values(OnFootCase{1, -1, true}, OnFootCase{3, 0, true}, OnFootCase{4, 5, false}));

class PopulationByDevice : public PlaySceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PopulationByDevice, ShowsTrafficAndPedestriansOnlyOnStrongerPhones) {
    Open(1, 0, GetParam());
    WatchOpening();
    // Class 0 is the weak one; classes 1 and 2 both get the crowd.
    bool strong = GetParam() != 0;
    EXPECT_EQ(gm().Traffic->activeSelf(), strong);
    EXPECT_EQ(gm().Population[1]->activeSelf(), strong);
    EXPECT_EQ(gm().populationSpare->activeSelf(), strong);
}

INSTANTIATE_TEST_SUITE_P(Classes, PopulationByDevice, ::testing::Values(0, 1, 2));

// ---- mission 2 and the stored choice ----------------------------------------------------------

TEST_F(PlaySceneFixture, SparingLaysOutMissionTwoAtSetUpWithoutAnOpening) {
    // Set-up reads the choice, so it has to be stored before Open.
    prefs().SetInt("Chip", 1);
    Open(2);
    // Checked before any frame has run: the whole layout has to come from set-up itself.
    EXPECT_FALSE(gm().StartAniamtions[2]->activeSelf());
    EXPECT_FALSE(gm().Levels[2]->activeSelf());
    EXPECT_TRUE(gm().lvl3spare->activeSelf());
    EXPECT_TRUE(gm().Instructions[3]->activeSelf());
    EXPECT_TRUE(gm().FootArrow1Spare->activeSelf());
    EXPECT_TRUE(gm().EnemyCar2->activeSelf());
    EXPECT_TRUE(gm().EnemyCar2->GetComponent<CarController>()->initialized());
    EXPECT_TRUE(gm().Navigation->activeSelf());
    EXPECT_EQ(gm().MiniMap->start, car().playerCarPos);
    EXPECT_EQ(gm().MiniMap->destination, gm().EnemyCar2);
    EXPECT_TRUE(gm().TpsPalyer->activeSelf());
    // A long wait shows that the opening does not start late either.
    RunFor(20);
    EXPECT_FALSE(gm().StartAniamtions[2]->activeSelf());
}

// Nothing is stored for the choice here, so a fresh store takes the kill route, with its opening
// and its own stage root.
TEST_F(PlaySceneFixture, KillingLeavesMissionTwoOnItsOwnRoute) {
    Open(2);
    ExpectOpeningPlays(gm());
    WatchOpening();
    EXPECT_TRUE(gm().Levels[2]->activeSelf());
    EXPECT_FALSE(gm().lvl3spare->activeSelf());
    EXPECT_FALSE(gm().EnemyCar2->activeSelf());
    // The map leads from the start to the middle position here, whereas after sparing it leads
    // from the player's car to the second enemy car.
    EXPECT_EQ(gm().MiniMap->start, gm().StartPos[2]);
    EXPECT_EQ(gm().MiniMap->destination, gm().MidPos[2]);
}

}  // namespace brenko
