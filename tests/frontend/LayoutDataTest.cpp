#include <gtest/gtest.h>

#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "support/EditedContent.h"

namespace brenko {

namespace {

class LayoutDataTest : public EditedContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_F(LayoutDataTest, ShippedLayoutAndMapLoad) {
    EXPECT_EQ(ErrorOf([] { Layout::Load(); }), "loaded");
    EXPECT_EQ(ErrorOf([] { MapLook::Load(); }), "loaded");
}

TEST_P(LayoutDataTest, BadLayoutEntryIsNamedWithItsFile) {
    const BadEntry& c = GetParam();
    Edit("layout.json", c.pointer, c.value);
    std::string error = ErrorOf([] { Layout::Load(); });
    EXPECT_NE(error.find("layout.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LayoutDataTest,
    ::testing::Values(
        BadEntry{"UnknownAnchor", "/layout/elements/1/anchor", "middle", "layout.elements[1]: anchor \"middle\""},
        BadEntry{"ZeroWidth", "/layout/elements/1/size/w", 0, "layout.elements[1].size: w and h must be above 0"},
        BadEntry{"SizeNotANumber", "/layout/elements/2/size/h", "tall", "layout.elements[2].size.h: expected a number"},
        BadEntry{"UnknownStyle", "/layout/elements/1/style", "glass", "layout.elements[1]: style \"glass\""},
        BadEntry{"ListedTwice", "/layout/elements/2/name", "PrivacyPanel", "\"PrivacyPanel\" is listed twice"},
        BadEntry{"UnknownKey", "/layout/elements/1/key", "f1", "layout.elements[1]: key \"f1\": expected escape"},
        BadEntry{"NoPos", "/layout/elements/1/pos", nullptr, "layout.elements[1].pos: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

class MapDataTest : public EditedContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(MapDataTest, BadMapEntryIsNamedWithItsFile) {
    const BadEntry& c = GetParam();
    Edit("map.json", c.pointer, c.value);
    std::string error = ErrorOf([] { MapLook::Load(); });
    EXPECT_NE(error.find("map.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MapDataTest,
    ::testing::Values(BadEntry{"NoZoom", "/map/zoom/driving", -1, "map.zoom: driving must be above 0"},
                      BadEntry{"FlatDistrict", "/map/districts/0/size/z", 0, "map.districts[0].size: z must be above 0"},
                      BadEntry{"OnePointRoad", "/map/roads/0/points", nlohmann::json::array({{{"x", 0}, {"z", 0}}}),
                               "map.roads[0]: points: a road needs at least 2 points"}),
    [](const auto& info) { return std::string(info.param.name); });

// Patterns let one entry place a family of elements; an exact name wins.
TEST(LayoutFindTest, ExactNamesComeBeforePatterns) {
    Layout layout = Layout::FromEntries({Layout::Entry::At("Instruction*", {0.5f, 0.5f}, {0, 0}, {10, 10}),
                                         Layout::Entry::At("Instruction*CloseButton", {1, 1}, {0, 0}, {5, 5}),
                                         Layout::Entry::At("Instruction3", {0, 0}, {0, 0}, {7, 7})});
    EXPECT_EQ(layout.Find("Instruction0")->name, "Instruction*");
    EXPECT_EQ(layout.Find("Instruction2CloseButton")->name, "Instruction*CloseButton");
    EXPECT_EQ(layout.Find("Instruction3")->name, "Instruction3");
    EXPECT_EQ(layout.Find("Loading"), nullptr);
}

// An anchored rectangle keeps its corner on the window's edge at any size.
TEST(LayoutFindTest, AnchorsFollowTheWindowsEdges) {
    Layout::Entry corner = Layout::Entry::At("Corner", {1, 1}, {-20, -20}, {100, 50});
    SDL_FRect at720 = Layout::Place(corner, {1280, 720});
    EXPECT_FLOAT_EQ(at720.x + at720.w, 1260);
    EXPECT_FLOAT_EQ(at720.y + at720.h, 700);
    SDL_FRect atDouble = Layout::Place(corner, {2560, 1440});
    EXPECT_FLOAT_EQ(atDouble.w, 200);
    EXPECT_FLOAT_EQ(atDouble.x + atDouble.w, 2520);
}

}  // namespace

}  // namespace brenko
