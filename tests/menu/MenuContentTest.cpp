/*
 * Loads the menu and garage data, once as shipped and then with one entry spoiled at a time. The
 * first kind of test pins the list sizes and limits that other code counts on. The second kind
 * edits an entry through its JSON pointer, loads the file and expects an error that names both the
 * file and the entry, so that whoever edits the data can find the mistake. To cover a new rule,
 * add a row to the matching table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include "scenes/Content.h"
#include "support/EditedContent.h"
#include "scenes/MainMenuScene.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

class MenuContentTest : public EditedContentTest {
protected:
    // Fixes the file name, so a case gives only the pointer inside menu.json and the new value.
    void Write(const std::string& pointer, const nlohmann::json& value) { Edit("menu.json", pointer, value); }
    std::string LoadError() { return ErrorOf([] { MainMenuContent::Load(); }); }
};

TEST_F(MenuContentTest, ShippedDataHasTheListsScriptsRelyOn) {
    MainMenuContent content = MainMenuContent::Load();
    // These counts are tied to the scene: four unlockable levels make the four entries of the
    // level panel, and the options are stored by index, 0 to 3.
    EXPECT_EQ(content.unlockableLevels, 4);
    EXPECT_EQ(content.avatars.size(), 4u);
    EXPECT_EQ(content.flags.size(), 4u);
    EXPECT_EQ(content.ages.size(), 4u);
    EXPECT_EQ(content.musicMin, 0);
    EXPECT_EQ(content.musicMax, 1);
}

class MenuContentErrorTest : public MenuContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(MenuContentErrorTest, NamesTheFileAndTheEntry) {
    // The edit has to come before the load, since the checks run while the file is being read.
    Write(GetParam().pointer, GetParam().value);
    std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr("menu.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// List positions count from 0 in the pointer and in the message alike: "/menu/flags/2" is reported
// as menu.flags[2]. The slider case raises min to 2 while max stays at the shipped 1, so the error
// is about the pair and not about one number.
INSTANTIATE_TEST_SUITE_P(
    Entries, MenuContentErrorTest,
    ::testing::Values(BadEntry{"NoAvatars", "/menu/avatars", nlohmann::json::array(), "menu: avatars: needs at least one option"},
                      BadEntry{"FlagWithoutName", "/menu/flags/2", nlohmann::json::object(), "menu.flags[2].name: missing"},
                      BadEntry{"SliderUpsideDown", "/menu/musicSlider/min", 2, "menu.musicSlider: min must be below max"},
                      BadEntry{"NegativeLevels", "/menu/unlockableLevels", -1, "unlockableLevels must not be negative"},
                      BadEntry{"LinkNotText", "/menu/links/store", 5, "menu.links.store: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

// A complete pose. The case with four of them therefore fails for their number and not for a
// missing field.
const nlohmann::json kPose = {{"x", 0}, {"y", 1}, {"z", -5}, {"pitch", 10}, {"yaw", 0}};

class GarageContentTest : public EditedContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST(GarageContent, ShippedDataHasWhatScriptsRelyOn) {
    GarageContent garage = GarageContent::Load();
    // Stops here on a wrong count, because the next lines read vehicle 0.
    ASSERT_EQ(garage.vehicles.size(), 6u);
    // The first vehicle costs nothing, just as option 0 of every part kind must be free.
    EXPECT_EQ(garage.vehicles[0].price, 0);
    EXPECT_EQ(garage.vehicles[0].Card(), "Sparrow: top speed 160 km/h, grip 3/5, armour 2/5");
    for (const auto* kind : {&garage.parts.textures, &garage.parts.rims, &garage.parts.spoilers, &garage.parts.plates})
        EXPECT_EQ(kind->size(), 4u);
    // The poses are matched to the garage panels by position, so the two counts have to be equal.
    EXPECT_EQ(garage.cameraPoses.size(), GarageContent::kPanels);
}

TEST_P(GarageContentTest, NamesTheFileAndTheEntry) {
    Edit("garage.json", GetParam().pointer, GetParam().value);
    std::string error = ErrorOf([] { GarageContent::Load(); });
    EXPECT_THAT(error, HasSubstr("garage.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// Several cases sit right at a limit: a top speed of 0 is refused because it must be above 0, and
// a grip of 6 is one past the highest. Others break a rule between entries, such as a price on rim
// option 0 or four poses for five panels.
INSTANTIATE_TEST_SUITE_P(
    Entries, GarageContentTest,
    ::testing::Values(
        BadEntry{"NoVehicles", "/garage/vehicles", nlohmann::json::array(), "garage: vehicles: needs at least one vehicle"},
        BadEntry{"NegativeVehiclePrice", "/garage/vehicles/3/price", -5, "garage.vehicles[3]: price must not be negative"},
        BadEntry{"StandingTopSpeed", "/garage/vehicles/1/topSpeed", 0,
                 "garage.vehicles[1]: topSpeed must be above 0 and at most 400 km/h"},
        BadEntry{"SixStarGrip", "/garage/vehicles/2/grip", 6, "garage.vehicles[2]: grip: must be 1 to 5"},
        BadEntry{"PricedFreeOption", "/garage/parts/rims/0/price", 10, "garage.parts.rims[0]: option 0 of every kind is free"},
        BadEntry{"NoPlates", "/garage/parts/plates", nlohmann::json::array(), "garage.parts: plates: needs at least one option"},
        BadEntry{"FourPoses", "/garage/cameraPoses", nlohmann::json::array({kPose, kPose, kPose, kPose}),
                 "cameraPoses: needs one pose per garage panel (5), got 4"},
        BadEntry{"PoseWithoutYaw", "/garage/cameraPoses/1", {{"x", 0}, {"y", 0}, {"z", 0}, {"pitch", 0}},
                 "garage.cameraPoses[1].yaw: missing"},
        BadEntry{"ZeroDistance", "/garage/orbitDistance", 0, "orbitDistance must be above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
