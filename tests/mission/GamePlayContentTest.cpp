// The play scene's designer data and what the built scene carries for the
// game's components.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "mission/PlaySceneFixture.h"
#include "platform/engine/Animator.h"
#include "scenes/Content.h"
#include "support/EditedContent.h"
#include "scenes/GamePlayScene.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// Checks the play scene's data from two sides. The content tests load gameplay.json, as shipped or
// with one entry replaced, while the last test opens the built scene and looks for the names the
// game's handlers test. Write() puts a value at a JSON pointer and has to run before LoadError(),
// which loads the content anew and returns the resulting error as text. The shipped file is thus
// the base of each broken case, with a single entry differing from it.
class GamePlayContentTest : public EditedContentTest {
protected:
    void Write(const std::string& pointer, const nlohmann::json& value) { Edit("gameplay.json", pointer, value); }
    std::string LoadError() { return ErrorOf([] { GamePlayContent::Load(); }); }
};

TEST_F(GamePlayContentTest, ShippedDataHasTheListsScriptsRelyOn) {
    GamePlayContent content = GamePlayContent::Load();
    EXPECT_EQ(content.missions.size(), 5u);
    EXPECT_EQ(content.vehicles.size(), 6u);
    // Each vehicle drives by the garage's card of it.
    EXPECT_EQ(content.vehicles[0].topSpeed, 160);
    // Vehicles 0 and 4 are compared by position, so reordering the list fails here even if its
    // length stays 6.
    EXPECT_EQ(content.vehicles[0].grip, 3);
    EXPECT_EQ(content.vehicles[4].topSpeed, 230);
    EXPECT_EQ(content.partOptions, 4);
    EXPECT_EQ(content.puzzleAnswers.size(), 4u);
}

class GamePlayContentErrorTest : public GamePlayContentTest, public ::testing::WithParamInterface<BadEntry> {};

// The error has to lead a designer to the mistake, so the file name and the path of the entry are
// both required in it.
TEST_P(GamePlayContentErrorTest, NamesTheFileAndTheEntry) {
    Write(GetParam().pointer, GetParam().value);
    std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr("gameplay.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// List positions count from zero in both notations: the pointer
// /gameplay/missions/1/openingSeconds is reported as gameplay.missions[1]. The value 31 there is
// just past the limit of 30. A null onDeath counts as an entry of the wrong type, hence "expected
// a string" and not "missing".
INSTANTIATE_TEST_SUITE_P(
    Entries, GamePlayContentErrorTest,
    ::testing::Values(
        BadEntry{"LongOpening", "/gameplay/missions/1/openingSeconds", 31,
                 "gameplay.missions[1]: openingSeconds: must be above 0 and at most 30 seconds"},
        BadEntry{"MisspeltTag", "/gameplay/missions/0/triggers/2/tag", "Midpiont",
                 "gameplay.missions[0].triggers[2]: tag: \"Midpiont\" is no tag the game reacts to"},
        BadEntry{"PlaceMissing", "/gameplay/places", nlohmann::json::object(), "gameplay.places.TpsPalyer: missing"},
        BadEntry{"TooFewInstructions", "/gameplay/instructions", nlohmann::json::array({{{"text", "Go"}}}),
                 "gameplay: instructions: needs at least 6 popups"},
        BadEntry{"ParkNotInTheCity", "/gameplay/city/ballPark", "Zoo",
                 "gameplay.city: ballPark: \"Zoo\" is none of the blocks"},
        BadEntry{"NoVehicles", "/gameplay/vehicles", nlohmann::json::array(),
                 "gameplay: vehicles: needs one per vehicle of the garage (6), got 0"},
        BadEntry{"VehicleNotTheGarages", "/gameplay/vehicles/2/name", "Comet2",
                 "gameplay.vehicles[2]: name: \"Comet2\" is not the garage's vehicle 2, \"Comet\""},
        BadEntry{"PoseWithoutHeading", "/gameplay/missions/3/startPos", {{"x", 1}, {"y", 0}, {"z", 2}},
                 "gameplay.missions[3].startPos.yaw: missing"},
        BadEntry{"UnknownDeathHandler", "/gameplay/missions/4/enemies/2/onDeath", "ondead54",
                 "gameplay.missions[4].enemies[2]: onDeath: \"ondead54\" is no death handler of the game"},
        BadEntry{"EnemyWithoutHandler", "/gameplay/missions/0/enemies/0/onDeath", nullptr,
                 "gameplay.missions[0].enemies[0].onDeath: expected a string"},
        BadEntry{"EmptyRoute", "/gameplay/missions/0/pedestrians/0/route", nlohmann::json::array(),
                 "gameplay.missions[0].pedestrians[0]: route: needs at least one point"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tags, the animator parameters and the layer that the trigger
// handlers test are all carried by the built scene.
TEST_F(PlaySceneFixture, CarriesEveryTagParameterAndLayerTheTriggersTest) {
    Open();
    std::set<std::string> tags, parameters;
    for (GameObject* o : engine.objects()) tags.insert(o->tag);
    // The finds of all animators go into one set, so it is enough that one of them has a given
    // bool.
    for (Component* c : engine.components())
        if (auto* animator = dynamic_cast<Animator*>(c))
            for (const char* name : {"Gate", "Population"})
                if (animator->HasBool(name)) parameters.insert(name);
    for (const char* tag : {"gate", "CarTalk", "PeopleHit", "Cars", "Complete", "Fail", "Midpoint", "Mid3Spare",
                            "EndAniamtion", "TrigerPoint", "Mid2", "Player"})
        EXPECT_TRUE(tags.count(tag)) << tag;
    EXPECT_EQ(parameters, (std::set<std::string>{"Gate", "Population"}));
    EXPECT_EQ(gm().Brenko->layer, engine.NameToLayer("Character"));
    // An equality of two negative numbers would also pass the check above, so the layer number
    // itself must be zero or more.
    EXPECT_GE(engine.NameToLayer("Character"), 0);
}

}  // namespace
}  // namespace brenko
