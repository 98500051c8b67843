#include <gtest/gtest.h>

#include <set>

#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/CutSceneView.h"
#include "frontend/Storyboards.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/core/CutScene.h"
#include "progress/Keys.h"
#include "support/GameFixture.h"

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

}  // namespace

}  // namespace brenko
