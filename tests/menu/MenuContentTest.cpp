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
    void Write(const std::string& pointer, const nlohmann::json& value) { Edit("menu.json", pointer, value); }
    std::string LoadError() { return ErrorOf([] { MainMenuContent::Load(); }); }
};

TEST_F(MenuContentTest, ShippedDataHasTheListsScriptsRelyOn) {
    MainMenuContent content = MainMenuContent::Load();
    EXPECT_EQ(content.unlockableLevels, 4);
    EXPECT_EQ(content.avatars.size(), 4u);
    EXPECT_EQ(content.flags.size(), 4u);
    EXPECT_EQ(content.ages.size(), 4u);
    EXPECT_EQ(content.musicMin, 0);
    EXPECT_EQ(content.musicMax, 1);
}

class MenuContentErrorTest : public MenuContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(MenuContentErrorTest, NamesTheFileAndTheEntry) {
    Write(GetParam().pointer, GetParam().value);
    std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr("menu.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MenuContentErrorTest,
    ::testing::Values(BadEntry{"NoAvatars", "/menu/avatars", nlohmann::json::array(), "menu: avatars: needs at least one option"},
                      BadEntry{"FlagWithoutName", "/menu/flags/2", nlohmann::json::object(), "menu.flags[2].name: missing"},
                      BadEntry{"SliderUpsideDown", "/menu/musicSlider/min", 2, "menu.musicSlider: min must be below max"},
                      BadEntry{"NegativeLevels", "/menu/unlockableLevels", -1, "unlockableLevels must not be negative"},
                      BadEntry{"LinkNotText", "/menu/links/store", 5, "menu.links.store: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
