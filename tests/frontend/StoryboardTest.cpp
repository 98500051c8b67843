#include <gtest/gtest.h>

#include <set>

#include "frontend/Layout.h"
#include "frontend/CutSceneView.h"
#include "frontend/Storyboards.h"
#include "platform/engine/CutScene.h"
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
    Storyboards boards = Storyboards::Load();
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

}  // namespace

}  // namespace brenko
