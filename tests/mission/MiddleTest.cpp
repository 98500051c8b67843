// The middle scenes, their skips, the puzzle, and the pause and refill
// buttons.

#include "mission/PlaySceneFixture.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Image.h"
#include "platform/kits/CarController.h"
#include "platform/kits/Health.h"
#include "platform/kits/MiniMapRoute.h"
#include "progress/Keys.h"

namespace brenko {

namespace {

// Plays the middle part of a mission and checks what each way out of it leaves on screen. A test
// opens the mission, lets the opening run out, then switches the middle scene on by hand instead
// of driving to it; the puzzle tests go one step further and open the puzzle panel. From there
// simulated time runs on, or a button is pressed, and the active flags of the game manager's
// objects are read. All of it goes through the one GameManager::Instance, so a mission has to be
// open before any helper that uses gm(). Pause, health refill and closing an instruction are
// checked at the end.
class MiddleTest : public PlaySceneFixture {
protected:
    // Mission n in the middle scene, with its skip button.
    void InMiddleScene(int n) {
        Open(n);
        WatchOpening();
        // The opening has to be over by now: its end lays out the first stage, which would
        // otherwise happen in the middle of the scene under test.
        gm().MidAniamtion[size_t(n)]->SetActive(true);
        (n == 2 ? gm().SkipPuzle : gm().SkipMid)->SetActive(true);
    }
    void OpenPuzzle() {
        InMiddleScene(2);
        gm().Puzzle();
    }
    Animator& AnswerAnimator(int i) { return *gm().PuzzleButtons[size_t(i)]->GetComponent<Animator>(); }
    // The mark is taken as the button's first child, so the order of children in the scene
    // matters, and a button without children would break front().
    GameObject* Mark(int i) { return gm().PuzzleButtons[size_t(i)]->children().front(); }
};

TEST_F(MiddleTest, TheMiddleSceneEndsInTheLastStage) {
    InMiddleScene(0);
    // The extra 0.05 s makes sure that the frame which passes the scene's end has run.
    RunFor(gm().MidAniamtion[0]->GetComponent<CutScene>()->length + 0.05);
    EXPECT_FALSE(gm().MidAniamtion[0]->activeSelf());
    EXPECT_TRUE(gm().TpsPalyer->activeSelf());
    EXPECT_TRUE(gm().HEalthbool);
    EXPECT_TRUE(car().carEnterCheckPoint->activeSelf());
    EXPECT_TRUE(gm().FootArrows3[0]->activeSelf());
    ExpectAt(gm().Brenko, gm().TpsMidPos[0]);
}

// A paid skip whose reward arrives after the scene ended by itself must not
// put Brenko back at the middle pose halfway through the last stage.
TEST_F(MiddleTest, ALateSkipRewardLaysOutNothingAgain) {
    InMiddleScene(1);
    Press("SkipMidButton");
    EXPECT_TRUE(gm().CheckingNetMid->activeInHierarchy());
    // The last stage is laid out here while the ad is still unanswered, so the reward further down
    // comes second.
    gm().SKIpMid();
    // Moving Brenko and hiding the instruction leaves two traces that a second layout would wipe
    // out.
    gm().Brenko->transform.SetPosition({5, 0, 5});
    gm().Instructions[1]->SetActive(false);
    // Without a watched ad there is no late reward, and the checks below would pass without
    // testing anything.
    ASSERT_TRUE(sdk.Watch());
    RunFor(0.6);
    // Where he was put, give or take the rounding of his turned rig.
    EXPECT_LT((gm().Brenko->transform.position() - Vec3{5, 0, 5}).Length(), 1e-4f);
    EXPECT_FALSE(gm().Instructions[1]->activeSelf());
}

TEST_F(MiddleTest, MissionOnesMiddleSetsTheChaseOff) {
    InMiddleScene(1);
    gm().SKIpMid();
    EXPECT_TRUE(gm().EnemyCar->activeSelf());
    EXPECT_TRUE(gm().EnemyCar->GetComponent<CarController>()->initialized());
    EXPECT_EQ(gm().MiniMap->start, car().playerCarPos);
    EXPECT_EQ(gm().MiniMap->destination, gm().EndPos[1]);
    // The car's pose is compared only after a frame has run, while the flags and the map's ends
    // are expected at once.
    Frames(1);
    ExpectAt(gm().currentPlayer, gm().midPos22);
}

TEST_F(MiddleTest, AMiddleSkipWithoutInternetShowsTheNotice) {
    InMiddleScene(0);
    // The connection goes only after the opening has played, so the skip is what meets it.
    engine.device.internetReachable = false;
    gm().SkipMid->SetActive(true);
    Press("SkipMidButton");
    EXPECT_TRUE(gm().NoNetPanel->activeInHierarchy());
    // An empty optional means that no ad is on screen: the notice comes in place of the ad.
    EXPECT_EQ(Showing(), std::nullopt);
}

// ---- the puzzle -------------------------------------------------------------------------

struct Answer {
    int index;
    bool right;
};

class PuzzleAnswerTest : public MiddleTest, public ::testing::WithParamInterface<Answer> {};

// 1.5 s of spinning, 1 s of the mark, then the last stage or the defeat.
TEST_P(PuzzleAnswerTest, DecidesAfterTwoAndAHalfSeconds) {
    auto [index, right] = GetParam();
    OpenPuzzle();
    gm().pass(index);
    EXPECT_TRUE(AnswerAnimator(index).enabled());
    EXPECT_TRUE(gm().loadingCircle->activeInHierarchy());
    // The steps fall just before and just after each change: 1.45 s is still spinning, 1.55 s
    // shows the mark, 2.45 s keeps the panel open and 2.55 s has decided.
    RunFor(1.45);
    EXPECT_FALSE(Mark(index)->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(gm().loadingCircle->activeSelf());
    EXPECT_TRUE(Mark(index)->activeSelf());
    EXPECT_FALSE(AnswerAnimator(index).enabled());
    RunFor(0.9);
    EXPECT_TRUE(gm().puzlePanel->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(gm().puzlePanel->activeSelf());
    // Defeat and the last stage exclude each other, so one flag is compared with the negated
    // answer and the others with the answer itself.
    EXPECT_EQ(gm().defeat->activeSelf(), !right);
    EXPECT_EQ(gm().Instructions[2]->activeSelf(), right);
    EXPECT_EQ(gm().EndArrows[2]->activeSelf(), right);
}

// The test names are built from the index alone, so each index may appear only once; GoogleTest
// rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Answers, PuzzleAnswerTest,
                         ::testing::Values(Answer{0, false}, Answer{1, true}, Answer{2, false}, Answer{3, true}),
                         [](const auto& info) { return "Answer" + std::to_string(info.param.index); });

// The answer buttons stay pressable and every press reveals its answer, but
// the first answer decides: a second one would otherwise lose and win the
// same mission.
struct SecondPress {
    int first;
    int second;
};

class PuzzleSecondPressTest : public MiddleTest, public ::testing::WithParamInterface<SecondPress> {};

TEST_P(PuzzleSecondPressTest, IsRevealedButTheFirstAnswerDecides) {
    auto [first, second] = GetParam();
    OpenPuzzle();
    Press("PuzzleAnswer" + std::to_string(first));
    // The second press comes at 1 s, while the first answer is still spinning.
    RunFor(1);
    Press("PuzzleAnswer" + std::to_string(second));
    EXPECT_TRUE(AnswerAnimator(second).enabled());
    // This is 2.55 s after the first press, so its decision has fallen, and 1.55 s after the
    // second, so that one's mark is out too.
    RunFor(1.55);
    EXPECT_FALSE(gm().puzlePanel->activeSelf());
    // The panel is closed by now, so only the mark's own flag can be read, not whether it is
    // visible.
    EXPECT_TRUE(Mark(second)->activeSelf());
    EXPECT_FALSE(AnswerAnimator(second).enabled());
    bool right = first % 2 == 1;
    EXPECT_EQ(gm().defeat->activeSelf(), !right);
    // Waits out what a second decision would do: it would fall at 1 + 2.5 = 3.5 s and, if lost,
    // show the defeat panel after a 2 s banner at 5.5 s. The clock stands at 5.65 s here.
    RunFor(3.1);
    EXPECT_EQ(gm().panel[1]->activeSelf(), !right);
    EXPECT_EQ(gm().Instructions[2]->activeSelf(), right);
    EXPECT_EQ(gm().EndArrows[2]->activeSelf(), right);
}

// One pair goes from right to wrong and the other from wrong to right, so neither outcome can
// override the other.
INSTANTIATE_TEST_SUITE_P(Presses, PuzzleSecondPressTest,
                         ::testing::Values(SecondPress{1, 0}, SecondPress{2, 3}),
                         [](const auto& info) {
                             return "Answer" + std::to_string(info.param.first) + "Then" +
                                    std::to_string(info.param.second);
                         });

// The scene's end and a late skip reward both open the puzzle: once.
TEST_F(MiddleTest, ThePuzzleOpensOnce) {
    OpenPuzzle();
    gm().pass(1);
    RunFor(2.6);
    ASSERT_FALSE(gm().puzlePanel->activeSelf());
    gm().Puzzle();
    EXPECT_FALSE(gm().puzlePanel->activeSelf());
}

TEST_F(MiddleTest, TheSpareMiddleSceneEndsOnFootBesideTheSwappedCar) {
    // Has to be stored before Open, because the spare variant is laid out during set-up. It has no
    // opening, so none is waited for.
    prefs().SetInt(keys::Chip, 1);
    Open(2);
    gm().ToogleTpsControler(false);
    // The trigger is reported by hand instead of driving the car into it; the frame after it
    // delivers the report.
    engine.physics.Queue({Physics::Report::TriggerEnter, gm().currentPlayer, engine.FindWithTag("Mid3Spare")});
    Frames(1);
    ASSERT_TRUE(gm().MidAnim3Spare->activeInHierarchy());
    ASSERT_FALSE(gm().currentPlayer->activeSelf());
    RunFor(gm().MidAnim3Spare->GetComponent<CutScene>()->length + 0.05);
    EXPECT_FALSE(gm().MidAnim3Spare->activeSelf());
    EXPECT_TRUE(gm().TpsPalyer->activeSelf());
    EXPECT_TRUE(gm().Instructions[4]->activeSelf());
    EXPECT_TRUE(gm().DummyCars[0]->activeSelf());
    EXPECT_TRUE(gm().currentPlayer->activeSelf());
    ExpectAt(gm().currentPlayer, gm().CarChangePos);
    EXPECT_EQ(prefs().GetInt(keys::BGM), 1) << "the music stays as the scene left it";
    // A skip reward that comes after the scene's own end swaps nothing back.
    gm().currentPlayer->transform.SetPosition({1, 0, 1});
    // If this swapped the cars again, the car would leave {1, 0, 1} for the change position.
    gm().SKipSpare();
    Frames(1);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(gm().currentPlayer->transform.position(), (Vec3{1, 0, 1}));
}

// ---- pause and refill -------------------------------------------------------------------

TEST_F(MiddleTest, PauseHoldsTheCarAndPutsTheMissionAway) {
    Open(0);
    WatchOpening();
    Press("PauseButton");
    EXPECT_FLOAT_EQ(gm().PlayerRb->drag, 50);
    EXPECT_TRUE(gm().panel[2]->activeInHierarchy());
    EXPECT_FALSE(gm().Levels[0]->activeSelf());
    // Waits through the loading pause before the interstitial, which is then closed so that the
    // resume button can be pressed.
    RunFor(2.1);
    sdk.Close();
    Press("ResumeButton");
    EXPECT_FLOAT_EQ(gm().PlayerRb->drag, 0);
    EXPECT_FALSE(gm().panel[2]->activeSelf());
    EXPECT_TRUE(gm().Levels[0]->activeSelf());
}

TEST_F(MiddleTest, ARefillAboveFourHundredStillFillsAndHides) {
    Open(3);
    WatchOpening();
    Health& health = *gm().Brenko->GetComponent<Health>();
    // Each value is held for a frame so that the game sees it: first 350, below four hundred, then
    // 600, above it. The button must still be up at 600.
    health.SetValue(350);
    Frames(1);
    health.SetValue(600);
    Frames(1);
    ASSERT_TRUE(gm().HealthButton->activeInHierarchy());
    Press("HealthButton");
    ASSERT_EQ(Showing(), AdKind::Rewarded);
    ASSERT_TRUE(sdk.Watch());
    RunFor(0.55);
    auto images = gm().HealthButton->GetComponentsInChildren(Image::describe());
    // Checked first because the second image is taken by index below.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(static_cast<Image*>(images[1])->enabled());
    EXPECT_FALSE(gm().HealthButton->GetComponent<Animator>()->enabled());
    // The refill comes in two steps: 0.55 s after the reward the button has changed its look but
    // health is still 600, and only by 1.05 s is it 1000 and the button gone.
    EXPECT_FLOAT_EQ(health.value, 600);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(health.value, 1000);
    EXPECT_FALSE(gm().HealthButton->activeSelf());
}

TEST_F(MiddleTest, ClosingAnInstructionHidesThemAll) {
    Open(3);
    WatchOpening();
    // Mission 3 already shows instruction 0 after its opening. Raising a second one proves that
    // one close button clears the whole list.
    gm().Instructions[1]->SetActive(true);
    Press("Instruction0CloseButton");
    for (GameObject* popup : gm().Instructions) EXPECT_FALSE(popup->activeSelf()) << popup->name;
}

}  // namespace
}  // namespace brenko
