// Getting out of the car and back in, and closing the in-car dialogue.

#include "mission/PlaySceneFixture.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/HudNavigationSystem.h"

namespace brenko {

namespace {

CharacterBrain& BrainOf(GameManager& gm) { return *gm.Brenko->GetComponent<CharacterBrain>(); }

// The camera check turns this on when it runs, so the tests use it to tell whether the check has
// happened.
bool AutoRotates(GameManager& gm) { return gm.PersonCamera->GetComponent<CameraController>()->autoRotate; }

// Describes the whole state on foot: the walking controls, camera and sound are on, and everything
// that belongs to driving is off.
void ExpectOnFootBesideTheCar(GameManager& gm) {
    EXPECT_TRUE(gm.TpsPalyer->activeSelf());
    EXPECT_TRUE(gm.TpsCamera->enabled());
    EXPECT_TRUE(gm.TpsCanvas->enabled());
    EXPECT_TRUE(gm.TpsHitmaker->enabled());
    EXPECT_TRUE(gm.TpsAudioListener->enabled());
    EXPECT_FALSE(gm.minimapCanvas->activeSelf());
    EXPECT_FALSE(gm.RccCamera->activeSelf());
    EXPECT_FALSE(gm.RccCanvas->activeSelf());
    // The enter point is already waiting while the Enter button stays hidden.
    EXPECT_TRUE(gm.playerCs->carEnterCheckPoint->activeSelf());
    EXPECT_FALSE(gm.playerRcc->engineRunning());
    // The strong drag holds the parked car in place; getting in sets it back to 0.
    EXPECT_FLOAT_EQ(gm.currentPlayer->GetComponent<Rigidbody>()->drag, 50);
    EXPECT_FALSE(gm.Exit->activeSelf());
    EXPECT_FALSE(gm.Enter->activeSelf());
    EXPECT_FALSE(gm.ExitTrafficBtn->activeSelf());
    EXPECT_FALSE(gm.playerCs->Lights->activeSelf());
    EXPECT_FALSE(gm.playerCs->Driver->activeSelf());
    EXPECT_EQ(gm.HudNAv->PlayerCamera, gm.TpsCamera);
}

}  // namespace

// The camera waits 0.2 s at its pose after the last call, not the first.
TEST_F(PlaySceneFixture, GettingOutTwiceIsGettingOutOnceWithTheCameraCheckMoved) {
    Open(0, 2);
    WatchOpening();
    Press("ExitButton");
    RunFor(0.1);
    // The second call comes at 0.1 s, so its camera check is due at 0.3 s, while the first call's
    // would have been due at 0.2 s.
    gm().ToogleTpsControler(true);
    ExpectOnFootBesideTheCar(gm());
    ExpectAt(gm().Brenko, car().personExitPos);
    ExpectAt(gm().PersonCamera, gm().CameraPos);
    EXPECT_FALSE(AutoRotates(gm()));
    // Now at 0.25 s, between the two due times: only a check left over from the first call could
    // have turned the camera by now.
    RunFor(0.15);
    EXPECT_FALSE(AutoRotates(gm())) << "the first call's check was cancelled";
    // At 0.35 s the second call's check is past due and must have run.
    RunFor(0.1);
    EXPECT_TRUE(AutoRotates(gm()));
    EXPECT_TRUE(gm().TpsPalyer->activeSelf());
}

TEST_F(PlaySceneFixture, GettingInDrivesTheCarAgain) {
    Open(1, 5);
    WatchOpening();
    // Puts an item in Brenko's hand, so that the -1 expected below shows that getting in emptied
    // it.
    BrainOf(gm()).SwitchRightHandItem(2);
    // The arrow has to be on beforehand, or finding it off after getting in would prove nothing.
    ASSERT_TRUE(gm().FootArrow1[1]->activeSelf());
    // Shows the button directly instead of walking Brenko to the enter point.
    gm().Enter->SetActive(true);
    Press("EnterButton");
    EXPECT_EQ(BrainOf(gm()).rightHandItem, -1);
    EXPECT_FALSE(gm().FootArrow1[1]->activeSelf());
    EXPECT_FALSE(gm().FootArrows3[1]->activeSelf());
    EXPECT_FALSE(car().carEnterCheckPoint->activeSelf());
    EXPECT_TRUE(gm().playerRcc->engineRunning());
    // This is shared by all car controllers, so it must point at the car just entered.
    EXPECT_EQ(CarController::activePlayerVehicle, gm().playerRcc);
    EXPECT_FLOAT_EQ(gm().PlayerRb->drag, 0);
    EXPECT_TRUE(gm().Exit->activeInHierarchy());
    EXPECT_FALSE(gm().Enter->activeSelf());
    EXPECT_EQ(gm().RccCam->playerCar, gm().playerRcc);
    EXPECT_TRUE(car().Lights->activeSelf());
    EXPECT_TRUE(car().Driver->activeSelf());
    EXPECT_EQ(gm().HudNAv->PlayerCamera, gm().RccCAmera);
    EXPECT_FALSE(gm().TpsPalyer->activeSelf());
    EXPECT_FALSE(gm().TpsCamera->enabled());
    EXPECT_TRUE(gm().RccCanvas->activeSelf());
    EXPECT_TRUE(gm().minimapCanvas->activeSelf());

    // Full throttle for one second shows that the car answers to input, beyond having its engine
    // and flags set.
    engine.input.SetAxis("Vertical", 1);
    RunFor(1);
    EXPECT_GT(gm().playerRcc->speed, 0) << "the throttle drives the car";
}

TEST_F(PlaySceneFixture, ClosingTheCarTalkHidesIt) {
    Open(0);
    WatchOpening();
    // Opened by hand, so that the close button has something to hide.
    gm().carTalk->SetActive(true);
    Press("CarTalkCloseButton");
    EXPECT_FALSE(gm().carTalk->activeSelf());
}

}  // namespace brenko
