/*
 * Checks the data files behind the drawing: the shipped ones load, and one with a bad value is
 * refused with an error naming the file and the entry. Edit changes a single value by its JSON
 * pointer, and ErrorOf runs a loader and gives its message, or "loaded" when it went through; the
 * layout, map and storyboard suites all take this path. The other tests cover the room between
 * roads and buildings, the name patterns of layout entries, and their placing in the window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/game/Game.h"
#include "platform/engine/store/MemorySettings.h"

#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/Storyboards.h"
#include "scenes/GamePlayScene.h"
#include "support/EditedContent.h"

namespace brenko {

namespace {

// Used by TEST_F and TEST_P alike. The TEST_F ones have no parameter and must not call GetParam.
class LayoutDataTest : public EditedContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_F(LayoutDataTest, ShippedLayoutAndMapLoad) {
    EXPECT_EQ(ErrorOf([] { Layout::Load(); }), "loaded");
    EXPECT_EQ(ErrorOf([] { MapLook::Load(); }), "loaded");
}

// The drawing's data is checked when the app starts, not at its first
// picture: a script with no `shot` fails on it too.
// A car keeps to every street the map draws: no solid building stands on a
// road's width anywhere along it.
TEST(MapRoadsTest, NoBuildingStandsOnARoad) {
    MapLook look = MapLook::Load();
    GamePlayContent play = GamePlayContent::Load();
    for (const MapLook::Road& road : look.roads) {
        // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an
        // empty road.
        for (size_t i = 0; i + 1 < road.points.size(); ++i) {
            SDL_FPoint a = road.points[i], b = road.points[i + 1];
            // Sample points are at most one unit apart: a stretch of 7.5 gives 8 steps of about
            // 0.94. The + 1 also keeps `steps` above 0 when two points coincide, so the division
            // below holds.
            int steps = int(std::hypot(b.x - a.x, b.y - a.y)) + 1;
            for (int k = 0; k <= steps; ++k) {
                float t = float(k) / float(steps);
                // A road's points are flat, so their y is the world's z.
                float x = a.x + (b.x - a.x) * t, z = a.y + (b.y - a.y) * t;
                for (const GamePlayContent::Building& building : play.buildings) {
                    // Distance from the point to the building's box, taken along each axis and 0
                    // within its span: 12 from the centre of a building 10 wide gives 12 - 5 = 7,
                    // while 3 from it gives 0. With dx 3 and dz 4 the distance is 5, enough for a
                    // road up to 10 wide.
                    float dx = std::max(std::fabs(x - building.at.x) - building.size.x / 2, 0.0f);
                    float dz = std::max(std::fabs(z - building.at.z) - building.size.z / 2, 0.0f);
                    EXPECT_GE(std::hypot(dx, dz), road.width / 2)
                        << building.name << " stands on " << road.name << " at " << x << " " << z;
                }
            }
        }
    }
}

// Constructing a Game is all that happens here, with no frame run, so the error has to come from
// the constructor.
TEST_F(LayoutDataTest, BadDrawingDataStopsTheAppAtStart) {
    Edit("map.json", "/map/zoom/walking", 0);
    EXPECT_THAT(ErrorOf([] { Game(std::make_unique<MemorySettings>(), 1); }), ::testing::HasSubstr("map.json"));
    Edit("layout.json", "/layout/elements/0/anchor", "middle");
    EXPECT_THAT(ErrorOf([] { Game(std::make_unique<MemorySettings>(), 1); }), ::testing::HasSubstr("layout.json"));
}

// The file and the message are looked for separately, so the words between them may change.
TEST_P(LayoutDataTest, BadLayoutEntryIsNamedWithItsFile) {
    const BadEntry& c = GetParam();
    Edit("layout.json", c.pointer, c.value);
    std::string error = ErrorOf([] { Layout::Load(); });
    EXPECT_NE(error.find("layout.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// The number in a pointer is the one in the message, counted from 0: /layout/elements/1 is
// layout.elements[1]. The cases lean on the shipped file: ListedTwice needs another entry named
// PrivacyPanel. MisspeltLabel's text stops after "label, " so that the further suggestions stay
// free.
INSTANTIATE_TEST_SUITE_P(
    Entries, LayoutDataTest,
    ::testing::Values(
        BadEntry{"UnknownAnchor", "/layout/elements/1/anchor", "middle", "layout.elements[1]: anchor \"middle\""},
        BadEntry{"ZeroWidth", "/layout/elements/1/size/w", 0, "layout.elements[1].size: w and h must be above 0"},
        BadEntry{"SizeNotANumber", "/layout/elements/2/size/h", "tall", "layout.elements[2].size.h: expected a number"},
        BadEntry{"UnknownStyle", "/layout/elements/1/style", "glass", "layout.elements[1]: style \"glass\""},
        BadEntry{"ListedTwice", "/layout/elements/2/name", "PrivacyPanel", "\"PrivacyPanel\" is listed twice"},
        BadEntry{"UnknownKey", "/layout/elements/1/key", "f1", "layout.elements[1]: key \"f1\": expected escape or pad b"},
        BadEntry{"NoPos", "/layout/elements/1/pos", nullptr, "layout.elements[1].pos: expected an object"},
        BadEntry{"MisspeltLabel", "/layout/elements/1/lable", "Go",
                 "layout.elements[1].lable: unknown key \"lable\" (the known keys nearest to it: label, "}),
    [](const auto& info) { return std::string(info.param.name); });

class MapDataTest : public EditedContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(MapDataTest, BadMapEntryIsNamedWithItsFile) {
    const BadEntry& c = GetParam();
    Edit("map.json", c.pointer, c.value);
    std::string error = ErrorOf([] { MapLook::Load(); });
    EXPECT_NE(error.find("map.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// TwoOldTowns renames district 4 to the name that district 3 has in the shipped map, so moving the
// districts about breaks it. OnePointRoad uses json::array to make sure that its single point
// stays inside a list.
INSTANTIATE_TEST_SUITE_P(
    Entries, MapDataTest,
    ::testing::Values(BadEntry{"NoZoom", "/map/zoom/driving", -1, "map.zoom: driving must be above 0"},
                      BadEntry{"FlatDistrict", "/map/districts/0/size/z", 0, "map.districts[0].size: z must be above 0"},
                      BadEntry{"OnePointRoad", "/map/roads/0/points", nlohmann::json::array({{{"x", 0}, {"z", 0}}}),
                               "map.roads[0]: points: a road needs at least 2 points"},
                      BadEntry{"TwoOldTowns", "/map/districts/4/name", "OldTown",
                               "map.districts[4].name: \"OldTown\" is also the name of map.districts[3]"},
                      BadEntry{"ForestPark", "/map/districts/5/trees", 5000,
                               "map.districts[5]: trees must be from 0 to 400"},
                      BadEntry{"LavaSurface", "/map/districts/5/surface", "lava",
                               "map.districts[5]: surface \"lava\""}),
    [](const auto& info) { return std::string(info.param.name); });

class StoryboardDataTest : public EditedContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(StoryboardDataTest, BadStoryboardEntryIsNamedWithItsFile) {
    const BadEntry& c = GetParam();
    Edit("storyboards.json", c.pointer, c.value);
    // The storyboards are read against the map, whose paints the cars' paints are checked with;
    // the map itself is left unedited, so the error comes from the storyboard.
    std::string error = ErrorOf([] { Storyboards::Load(MapLook::Load()); });
    EXPECT_NE(error.find("storyboards.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// The cases on storyboard 5 need its first car to be crashed and wrapped round a lamp post.
// LampPostWithoutACrash only sets `crashed` to false, and it is the lampPost already in the file
// that makes this an error.
INSTANTIATE_TEST_SUITE_P(
    Entries, StoryboardDataTest,
    ::testing::Values(BadEntry{"CameraFarOff", "/storyboards/0/camera", {{"x", 500}, {"y", 4}, {"z", -9}},
                               "storyboards[0].camera: x must be from -60 to 60 m"},
                      BadEntry{"CameraUnderground", "/storyboards/0/camera", {{"x", 5}, {"y", -2}, {"z", -9}},
                               "storyboards[0].camera: y must be from 1 to 60 m"},
                      // Mission 1's end stages the courier's wreck.
                      BadEntry{"CarOfNoPaint", "/storyboards/5/cars/0/paint", "Redd",
                               "storyboards[5].cars[0]: paint \"Redd\" is none of the paints of map.json"},
                      BadEntry{"CarWithoutPaint", "/storyboards/5/cars/0/paint", nullptr,
                               "storyboards[5].cars[0].paint: expected a string"},
                      BadEntry{"CarFarOff", "/storyboards/5/cars/0/x", 500,
                               "storyboards[5].cars[0]: x must be from -60 to 60 m"},
                      BadEntry{"CarTurnedTwice", "/storyboards/5/cars/0/yaw", 720,
                               "storyboards[5].cars[0]: yaw must be from -360 to 360 degrees"},
                      BadEntry{"LampPostWithoutACrash", "/storyboards/5/cars/0/crashed", false,
                               "storyboards[5].cars[0]: lampPost: only a crashed car is wrapped round a lamp post"},
                      BadEntry{"CarsNotAList", "/storyboards/5/cars", "red car", "storyboards[5].cars: expected a list"},
                      BadEntry{"MisspeltLampPost", "/storyboards/5/cars/0/lampost", true,
                               "storyboards[5].cars[0].lampost: unknown key \"lampost\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Patterns let one entry place a family of elements; an exact name wins.
TEST(LayoutFindTest, ExactNamesComeBeforePatterns) {
    // The broadest pattern comes first and the exact name last, so taking the first match would
    // fail: "Instruction2CloseButton" fits both patterns and goes to the more specific one, and
    // "Instruction3" goes to its exact entry.
    Layout layout = Layout::FromEntries({Layout::Entry::At("Instruction*", {0.5f, 0.5f}, {0, 0}, {10, 10}),
                                         Layout::Entry::At("Instruction*CloseButton", {1, 1}, {0, 0}, {5, 5}),
                                         Layout::Entry::At("Instruction3", {0, 0}, {0, 0}, {7, 7})});
    EXPECT_EQ(layout.Find("Instruction0")->name, "Instruction*");
    EXPECT_EQ(layout.Find("Instruction2CloseButton")->name, "Instruction*CloseButton");
    EXPECT_EQ(layout.Find("Instruction3")->name, "Instruction3");
    // A name that nothing matches gives null, so a caller has to check before using the entry.
    EXPECT_EQ(layout.Find("Loading"), nullptr);
}

// A `*` matches any run of characters, the empty one too.
TEST(LayoutFindTest, StarsMatchAnyRun) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The parts between stars must lie one after another without sharing characters: "AB*BA" needs
    // at least four, so "ABA" fails although it starts with AB and ends with BA. The last part
    // must end the name, which is why "A*B" refuses "AxxBx". Case counts as well.
    for (const Case& c : {Case{"A*", "A", true}, Case{"*", "", true}, Case{"A*B", "AB", true},
                          Case{"A*B", "AxxB", true}, Case{"A*B", "AxxBx", false}, Case{"*B*B*", "BB", true},
                          Case{"*B*B*", "xBx", false}, Case{"A*BC*BD", "ABCxBCBD", true},
                          Case{"AB*BA", "ABA", false}, Case{"A**A", "AA", true}, Case{"A", "a", false}})
        EXPECT_EQ(Layout::Entry::At(c.pattern, {0, 0}, {0, 0}, {1, 1}).Names(c.name), c.matches)
            << c.pattern << " / " << c.name;
}

// A pattern of many stars is decided in one pass, not by trying every way
// of splitting the name (which took minutes at 10 stars and overflowed the
// stack at 50,000).
TEST(LayoutFindTest, ManyStarsAreMatchedWithoutBacktracking) {
    // The name of 50,000 a's lacks only the final x, so a matcher that retries would go through
    // the splits before giving up; with the x added it must match.
    std::string stars(50000, '*');
    Layout::Entry entry = Layout::Entry::At(stars + "x", {0, 0}, {0, 0}, {1, 1});
    EXPECT_FALSE(entry.Names(std::string(50000, 'a')));
    EXPECT_TRUE(entry.Names(std::string(50000, 'a') + "x"));
    // Here letters stand between the stars: 200 a's can be shared out among them in a vast number
    // of ways, and none of these ends in b.
    EXPECT_FALSE(Layout::Entry::At("*a*a*a*a*a*a*a*a*a*a*b", {0, 0}, {0, 0}, {1, 1}).Names(std::string(200, 'a')));
}

// An anchored rectangle keeps its corner on the window's edge at any size.
TEST(LayoutFindTest, AnchorsFollowTheWindowsEdges) {
    // Anchor {1, 1} ties the rectangle's lower right corner to the window's, 20 in from each edge:
    // 1280 - 20 = 1260 and 720 - 20 = 700. In a window twice as large the size and the offset
    // double too, so the width is 200 and the right edge 2560 - 40 = 2520.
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
