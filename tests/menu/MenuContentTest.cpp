#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "scenes/Content.h"
#include "scenes/MainMenuScene.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// A copy of the shipped menu data with one entry replaced, in a folder of
// its own that the loader reads instead of the shipped one.
class MenuContentTest : public ::testing::Test {
protected:
    void Write(const std::string& pointer, const nlohmann::json& value) {
        std::ifstream in(Content::Directory() + "/menu.json");
        nlohmann::json json = nlohmann::json::parse(in);
        json[nlohmann::json::json_pointer(pointer)] = value;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "menu.json") << json.dump(2);
        setenv("BRENKO_CONTENT_DIR", dir.c_str(), 1);
    }

    void TearDown() override {
        unsetenv("BRENKO_CONTENT_DIR");
        std::filesystem::remove_all(dir);
    }

    std::string LoadError() {
        try {
            MainMenuContent::Load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "loaded";
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brenko-menu-" + std::string(::testing::UnitTest::GetInstance()
                                                                  ->current_test_info()
                                                                  ->name()));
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

struct BadEntry {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* message;

    friend void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.name; }
};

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
