#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frontend/CutSceneView.h"
#include "frontend/Layout.h"
#include "frontend/frame/DrawingKit.h"
#include "frontend/MapLook.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/Storyboards.h"
#include "frontend/VehicleParts.h"
#include "frontend/ViewSettings.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "mission/PlaySceneFixture.h"
#include "frontend/WorldCamera.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/physics/Rigidbody.h"
#include "progress/Keys.h"
#include "support/GameFixture.h"
#include "world/MoveRbObjects.h"

namespace brenko {

namespace {

// The lines share the cut-scene's length evenly, from its start to its end.
TEST(StoryboardLines, TheLinesShareTheCutScenesLengthEvenly) {
    Storyboards::Board board{"Scene", "Place", {}, {{"", "one"}, {"A", "two"}, {"B", "three"}}};
    struct Case {
        double played, length;
        size_t line;
    };
    for (Case c : {Case{0, 12, 0}, Case{3.9, 12, 0}, Case{4.0, 12, 1}, Case{7.99, 12, 1}, Case{8, 12, 2},
                   Case{12, 12, 2}, Case{30, 12, 2}, Case{-1, 12, 0}, Case{5, 0, 2}})
        EXPECT_EQ(board.LineAt(c.played, c.length), c.line) << c.played << " of " << c.length;
}

class ShippedStoryboardTest : public GameFixture {};

// Every storyboard belongs to a cut-scene of the shipped play scene and
// happens at a place the scene holds; every cut-scene has one.
TEST_F(ShippedStoryboardTest, EveryCutSceneHasAStoryboardAtAPlaceOfTheScene) {
    Storyboards boards = Storyboards::Load(MapLook::Load());
    Layout layout = Layout::Load();
    CutSceneView view(layout, boards);
    ASSERT_TRUE(game.StartOn("GamePlay"));
    Frames(2);
    std::set<std::string> scenes;
    for (CutScene* scene : engine.ComponentsOf<CutScene>()) {
        scenes.insert(scene->gameObject()->name);
        EXPECT_NE(boards.For(scene->gameObject()->name), nullptr) << scene->gameObject()->name << " has no storyboard";
        if (boards.For(scene->gameObject()->name)) {
            EXPECT_TRUE(view.Place(engine, *scene)) << scene->gameObject()->name << "'s place is not in the scene";
        }
    }
    for (const Storyboards::Board& board : boards.boards())
        EXPECT_TRUE(scenes.count(board.cutScene)) << board.cutScene << " is no cut-scene of the play scene";
}

// A cut-scene takes the window while the player is off the stage; one that
// runs on while Brenko walks on under the on-foot camera (the spare
// variant's end scene at the docks, where the bomber is still to be fought)
// leaves the window to the play.
TEST_F(ShippedStoryboardTest, ACutSceneRunningOnWhileBrenkoWalksLeavesTheWindowToThePlay) {
    prefs().SetInt(keys::First, 2);
    prefs().SetInt(keys::Chip, 1);
    LevelSelection::LevelNo = 2;
    ASSERT_TRUE(game.StartOn("GamePlay"));
    Frames(2);
    GameManager& gm = *GameManager::Instance;
    ASSERT_TRUE(gm.Brenko->activeInHierarchy());
    GameObject* endScene = gm.EndAniamtion[2];
    endScene->SetActive(true);
    EXPECT_EQ(CutSceneView::Playing(engine), nullptr) << "the end scene hides Brenko on foot";
    gm.Brenko->SetActive(false);
    const CutScene* shown = CutSceneView::Playing(engine);
    ASSERT_NE(shown, nullptr) << "no cut-scene shown with the player off the stage";
    EXPECT_EQ(shown->gameObject(), endScene);
}

// Mission 1's chase ends where the end scene plays: the player's car stops
// there, and the courier's car has wrapped itself round a lamp post. The
// player drives vehicle 4, the teal one (nothing else in the city is teal),
// so that a picture shows at a glance whether that car is in it.
class CutScenePictureTest : public PlaySceneFixture,
                       public ::testing::WithParamInterface<ViewSettings::Camera>,
                       protected DrawingKit {
protected:
    static constexpr SDL_Point kWindow{1280, 720};
    static constexpr int kTealCar = 4;

    void DriveIntoTheEnd() {
        Open(1, kTealCar);
        WatchOpening();
        engine.physics.Queue({Physics::Report::TriggerEnter, gm().Brenko, gm().playerCs->carEnterCheckPoint});
        Frames(1);
        ASSERT_NO_FATAL_FAILURE(Press("EnterButton"));
        Frames(1);
        MoveRbObjects::MovePosAndRot(gm().PlayerRb, gm().EndPos[1]);
        // Mission 1's end point, at the bridge.
        engine.physics.Queue({Physics::Report::TriggerEnter, gm().currentPlayer, Named("MarketBridge")});
        RunFor(2.5);
        ASSERT_TRUE(gm().EndAniamtion[1]->activeInHierarchy()) << "the crash scene did not start";
    }

    // The player's car reaches the pier and mission 0's end scene starts.
    void DriveIntoMission0sEnd() {
        Open(0, kTealCar);
        WatchOpening();
        MoveRbObjects::MovePosAndRot(gm().PlayerRb, gm().EndPos[0]);
        engine.physics.Queue({Physics::Report::TriggerEnter, gm().currentPlayer, Named("HarbourPier")});
        RunFor(2.5);
        ASSERT_TRUE(gm().EndAniamtion[0]->activeInHierarchy()) << "mission 0's end scene did not start";
    }

    void ExpectTheWreckAlone(const char* scene);

    // The crash scene plays to its end, the player presses `button`, and
    // `scene` follows it.
    void ExpectTheWreckAfterChoosing(const char* button, const char* scene) {
        ASSERT_NO_FATAL_FAILURE(DriveIntoTheEnd());
        RunFor(gm().EndAniamtion[1]->GetComponent<CutScene>()->length + 0.1);
        ASSERT_NO_FATAL_FAILURE(Press(button));
        Frames(1);
        const CutScene* after = CutSceneView::Playing(engine);
        ASSERT_NE(after, nullptr);
        ASSERT_EQ(after->gameObject()->name, scene);
        ExpectTheWreckAlone(scene);
    }

    void Draw() {
        ViewSettings view;
        view.camera = GetParam();
        renderer.Draw(canvas.painter(), engine, &sdk, nullptr, view);
    }

    // Whether `c` is `paint` in some light: the same colour, brighter or darker.
    static bool Painted(Colour c, Colour paint) {
        float dot = float(c.r * paint.r + c.g * paint.g + c.b * paint.b);
        float k = dot / float(paint.r * paint.r + paint.g * paint.g + paint.b * paint.b);
        float dr = float(c.r) - k * float(paint.r), dg = float(c.g) - k * float(paint.g), db = float(c.b) - k * float(paint.b);
        float size = std::sqrt(float(c.r * c.r + c.g * c.g + c.b * c.b));
        return k > 0.3f && std::sqrt(dr * dr + dg * dg + db * db) < 0.12f * size;
    }

    int PixelsPainted(Colour paint) const {
        int n = 0;
        for (int y = 0; y < kWindow.y; ++y)
            for (int x = 0; x < kWindow.x; ++x) n += Painted(canvas.PixelAt(x, y), paint);
        return n;
    }

    Colour PlayersPaint() { return VehicleParts::Of(*gm().currentPlayer, &look).body; }

    OffscreenCanvas canvas{kWindow, font};
};

// The courier's red car, wrecked where the storyboard of `scene` puts it,
// and no sign of the player's car standing right there.
void CutScenePictureTest::ExpectTheWreckAlone(const char* scene) {
    const Storyboards::Board* board = boards.For(scene);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->cars.size(), 1u) << scene << " stages one car, the courier's";
    EXPECT_EQ(board->cars[0].paint, look.PaintOf("Red")) << "the courier's car is the red car of the chase";
    Draw();
    EXPECT_EQ(PixelsPainted(PlayersPaint()), 0) << "the player's car is in the picture of " << scene;
    // Where the wreck stands (the middle of its body), the picture is its red.
    Vec3 place = gm().EndPos[1]->transform.position(), middle = place + board->cars[0].at + Vec3{0, 0.6f, 0};
    std::optional<SDL_FPoint> at;
    if (GetParam() == ViewSettings::Camera::Chase) {
        at = world3d.camera().ToScreen(middle, kWindow);
    } else {
        // From above, the scene's place is in the middle, at the cut-scenes' zoom.
        WorldCamera above;
        above.window = kWindow;
        above.centre = place;
        above.pixelsPerMetre = look.cutSceneZoom * Layout::Scale(kWindow);
        at = above.ToScreen(middle);
    }
    ASSERT_TRUE(at) << "the wreck's place is behind the camera";
    EXPECT_TRUE(Painted(canvas.PixelAt(int(at->x), int(at->y)), look.PaintOf("Red")))
        << "no red car where the courier's wreck stands in " << scene << " (" << at->x << ", " << at->y << ")";
}

TEST_P(CutScenePictureTest, ShowsTheCouriersWreckAndNotThePlayersCar) {
    ASSERT_NO_FATAL_FAILURE(DriveIntoTheEnd());
    ASSERT_EQ(CutSceneView::Playing(engine), gm().EndAniamtion[1]->GetComponent<CutScene>());
    ExpectTheWreckAlone("Mission1End");
}

// Whichever way the player chooses, the scene after the crash plays at the
// same place, and the wreck is still there.
TEST_P(CutScenePictureTest, TheKillSceneAfterTheChoiceKeepsTheWreck) {
    ExpectTheWreckAfterChoosing("KillButton", "KillScene");
}

TEST_P(CutScenePictureTest, TheSpareSceneAfterTheChoiceKeepsTheWreck) {
    ExpectTheWreckAfterChoosing("SpareButton", "SpareScene");
}

// A storyboard that stages no cars shows the scene's own: mission 0's end,
// at the pier, has the player's car in it.
TEST_P(CutScenePictureTest, AStoryboardThatStagesNoCarsShowsTheScenesOwn) {
    ASSERT_NO_FATAL_FAILURE(DriveIntoMission0sEnd());
    const Storyboards::Board* board = boards.For(gm().EndAniamtion[0]->name);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->cars.empty());
    Draw();
    EXPECT_GT(PixelsPainted(PlayersPaint()), 500);
}

// The time left shows while a cut-scene plays; a scene whose end leaves it
// on the screen (mission 0's, under the "Mission complete" banner until the
// victory panel comes) shows no bar stuck at "0.0 s left".
TEST_P(CutScenePictureTest, TheTimeLeftGoesWhenTheSceneEnds) {
    ASSERT_NO_FATAL_FAILURE(DriveIntoMission0sEnd());
    const CutScene& scene = *gm().EndAniamtion[0]->GetComponent<CutScene>();
    const SDL_FRect bar = Layout::Place(*layout.Find("CutSceneProgress"), kWindow);
    auto barPixels = [&] {
        Draw();
        int n = 0;
        for (int y = int(bar.y); y < int(bar.y + bar.h); ++y)
            for (int x = int(bar.x); x < int(bar.x + bar.w); ++x) n += canvas.PixelAt(x, y) == Colour{255, 200, 60};
        return n;
    };
    EXPECT_GT(barPixels(), 0) << "no time left shown while the scene plays";
    RunFor(scene.length - scene.played() + 0.1);
    ASSERT_FALSE(scene.playing());
    ASSERT_EQ(CutSceneView::Playing(engine), &scene) << "the ended scene is no longer on the screen";
    EXPECT_EQ(barPixels(), 0) << "the time left still shows after the scene's end";
}

INSTANTIATE_TEST_SUITE_P(Views, CutScenePictureTest,
                         ::testing::Values(ViewSettings::Camera::Chase, ViewSettings::Camera::Top),
                         [](const auto& info) { return info.param == ViewSettings::Camera::Top ? "Top" : "Chase"; });

}  // namespace

}  // namespace brenko
