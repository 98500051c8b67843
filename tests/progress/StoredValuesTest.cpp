#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/game/Game.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "menu/MainMenu.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/kits/VehicleKitSettings.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

// Every stored key the game reads, set to what a damaged or foreign store
// could hold: the game must go on, and an index outside its options must
// change nothing. A new key the game reads gets its line in ReadKeys().

enum class Stored { Int, Float, String };

// A step a player takes after the scene has started, to reach a read that
// start-up does not make.
using Use = void (*)(Game&);

struct ReadKey {
    std::string key;
    Stored type;
    std::vector<std::string> scenes;  // the scenes that read it
    int options = 0;                  // above 0: an index into this many options
    int mission = 0;                  // carried into GamePlay from level selection
    int vehicle = 0;
    Use use = nullptr;
};

void RunFrames(Game& game, int count) {
    for (int i = 0; i < count; ++i) game.engine().Frame(1.0 / 60);
}

constexpr int32_t kExtraCoins = 500;

// The rewarded video of the menu pays its coins onto the stored balance,
// which never wraps around.
void EarnExtraCoins(Game& game) {
    Settings& settings = game.engine().settings();
    int32_t before = settings.GetInt(keys::TotalCash);
    for (Component* c : game.engine().components())
        if (auto* menu = dynamic_cast<MainMenu*>(c)) menu->extraCoins();
    RunFrames(game, 2);
    ASSERT_TRUE(game.ads().Watch());
    RunFrames(game, 40);
    int32_t after = settings.GetInt(keys::TotalCash);
    EXPECT_GE(after, before);
    if (before <= std::numeric_limits<int32_t>::max() - kExtraCoins) {
        EXPECT_EQ(after, before + kExtraCoins);
    }
}

// The garage reads every vehicle's ownership and part choices: the player
// opens it, waits for its ownership scan, browses every vehicle and opens
// every part panel.
void BrowseTheGarage(Game& game) {
    for (MainMenu* menu : game.engine().ComponentsOf<MainMenu>()) menu->gotonextPanel(menu->garagePanel);
    RunFrames(game, 30);
    for (VehicleSelectionN* garage : game.engine().ComponentsOf<VehicleSelectionN>()) {
        for (int panel = 1; panel <= 4; ++panel) garage->ChangeCustomizationPanel(panel);
        for (int vehicle = 0; vehicle < 6; ++vehicle) garage->Right();
        garage->ChangeCustomizationPanel(0);
    }
    RunFrames(game, 10);
}

const std::vector<std::string> kMenu = {"MainMenu"};
const std::vector<std::string> kPlay = {"GamePlay"};
const std::vector<std::string> kBoth = {"MainMenu", "GamePlay"};
constexpr int kVehicles = 6;
constexpr int kMissions = 5;
constexpr int kPartOptions = 4;
constexpr int kProfileOptions = 4;
constexpr int kControlSchemes = 3;
constexpr int kChoiceMission = 2;  // the mission that reads "Chip"


std::vector<ReadKey> ReadKeys() {
    std::vector<ReadKey> keys = {
        {.key = keys::First, .type = Stored::Int, .scenes = kBoth},
        {.key = keys::PrivacyStep, .type = Stored::Int, .scenes = kMenu},
        {.key = keys::TotalCash, .type = Stored::Int, .scenes = kMenu, .use = EarnExtraCoins},
        {.key = keys::Control, .type = Stored::Int, .scenes = kBoth, .options = kControlSchemes},
        {.key = keys::Music, .type = Stored::Float, .scenes = kBoth},
        {.key = keys::BGM, .type = Stored::Int, .scenes = kPlay},
        {.key = keys::Chip, .type = Stored::Int, .scenes = kPlay, .mission = kChoiceMission},
        {.key = keys::Country, .type = Stored::Int, .scenes = kMenu, .options = kProfileOptions},
        {.key = keys::Age, .type = Stored::Int, .scenes = kMenu, .options = kProfileOptions},
        {.key = keys::Profile, .type = Stored::Int, .scenes = kMenu, .options = kProfileOptions},
        {.key = keys::Name, .type = Stored::String, .scenes = kMenu},
    };
    for (int mission = 0; mission < kMissions; ++mission)
        keys.push_back({.key = keys::UnlockLevel(mission), .type = Stored::Int, .scenes = kMenu});
    for (int vehicle = 0; vehicle < kVehicles; ++vehicle) {
        for (keys::PartKind kind : {keys::PartKind::Plate, keys::PartKind::Spoiler, keys::PartKind::Rim})
            keys.push_back({.key = keys::CarPartSelected(vehicle, kind),
                            .type = Stored::Int,
                            .scenes = kPlay,
                            .options = kPartOptions,
                            .vehicle = vehicle});
        keys.push_back({.key = keys::Vehicle(vehicle), .type = Stored::Int, .scenes = kMenu, .use = BrowseTheGarage});
        for (keys::PartKind kind :
             {keys::PartKind::Texture, keys::PartKind::Plate, keys::PartKind::Spoiler, keys::PartKind::Rim}) {
            keys.push_back({.key = keys::CarPartSelected(vehicle, kind),
                            .type = Stored::Int,
                            .scenes = kMenu,
                            .options = kPartOptions,
                            .use = BrowseTheGarage});
            for (int option = 0; option < kPartOptions; ++option)
                keys.push_back({.key = keys::CarPartOwned(vehicle, kind, option),
                                .type = Stored::Int,
                                .scenes = kMenu,
                                .use = BrowseTheGarage});
        }
    }
    return keys;
}

struct BadValue {
    std::string name;
    std::function<void(Settings&, const std::string&)> write;
    bool outOfRange = false;  // an index no option has
};

BadValue Int(std::string name, int32_t value, bool outOfRange = true) {
    return {std::move(name), [value](Settings& s, const std::string& k) { s.SetInt(k, value); }, outOfRange};
}
BadValue Float(std::string name, float value) {
    return {std::move(name), [value](Settings& s, const std::string& k) { s.SetFloat(k, value); }};
}
BadValue String(std::string name, std::string value) {
    return {std::move(name), [value](Settings& s, const std::string& k) { s.SetString(k, value); }};
}

std::vector<BadValue> BadValuesOf(const ReadKey& key) {
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    switch (key.type) {
        case Stored::Int: {
            std::vector<BadValue> values = {Int("Negative", -1), Int("Lowest", kLowest), Int("Huge", kHighest),
                                            Float("Float", 2.5f), String("String", "7")};
            if (key.options > 0) values.push_back(Int("JustPastTheEnd", key.options));
            return values;
        }
        case Stored::Float:
            return {Float("Negative", -1), Float("Lowest", -std::numeric_limits<float>::max()),
                    Float("Huge", std::numeric_limits<float>::max()),
                    Float("NotANumber", std::numeric_limits<float>::quiet_NaN()),
                    Float("Infinite", std::numeric_limits<float>::infinity()), Int("Int", 7, false),
                    String("String", "0.5")};
        case Stored::String:
            return {String("Huge", std::string(1 << 20, 'W')), String("Control", std::string("\0\n\x7f\xff", 4)),
                    Int("Int", -1, false), Float("Float", -1)};
    }
    return {};
}

struct Case {
    ReadKey key;
    BadValue value;
    std::string scene;

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.key.key << " " << c.value.name << " in " << c.scene; }
};

std::string CaseName(const Case& c) {
    std::string name = c.key.key + "_" + c.value.name + "_" + c.scene;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

std::vector<Case> Cases(const std::function<bool(const ReadKey&, const BadValue&)>& wanted) {
    std::vector<Case> cases;
    for (const ReadKey& key : ReadKeys())
        for (const BadValue& value : BadValuesOf(key))
            for (const std::string& scene : key.scenes)
                if (wanted(key, value)) cases.push_back({key, value, scene});
    return cases;
}

constexpr const char* kBaselineIndex = "Negative";

// What a player could see of the scene: every live object and whether it
// is switched on, the master volume and the vehicle controls.
struct SceneState {
    std::vector<std::pair<std::string, bool>> objects;
    float volume = 0;
    VehicleKitSettings::MobileController controller{};

    bool operator==(const SceneState&) const = default;
};

// A fresh app with the bad value stored, on the scene for a second of play
// (and the key's use). `check` sees the app before it goes.
void Play(const Case& c, const std::function<void(Game&)>& check) {
    Game game(std::make_unique<MemorySettings>(), 1);
    c.value.write(game.engine().settings(), c.key.key);
    LevelSelection::LevelNo = c.key.mission;
    VehicleSelectionN::_index = c.key.vehicle;
    ASSERT_TRUE(game.StartOn(c.scene));
    RunFrames(game, 60);
    if (c.key.use) c.key.use(game);
    check(game);
}

class StoredValueTest : public ::testing::TestWithParam<Case> {};

TEST_P(StoredValueTest, TheGameGoesOn) {
    const Case& c = GetParam();
    Play(c, [&c](Game& game) {
        Engine& engine = game.engine();
        ASSERT_NE(engine.scenes.active(), nullptr);
        EXPECT_EQ(engine.scenes.active()->name, c.scene);
        EXPECT_GT(engine.time.time, 0.5);
        EXPECT_GE(engine.masterVolume, 0.f);
        EXPECT_LE(engine.masterVolume, 1.f);
    });
}

INSTANTIATE_TEST_SUITE_P(EveryReadKey, StoredValueTest, ::testing::ValuesIn(Cases([](const ReadKey&, const BadValue&) { return true; })),
                         [](const auto& info) { return CaseName(info.param); });

SceneState StateAfter(const Case& c) {
    SceneState state;
    Play(c, [&state, &c](Game& game) {
        for (GameObject* o : game.engine().objects())
            if (Alive(o)) state.objects.emplace_back(o->name, o->activeSelf());
        state.volume = game.engine().masterVolume;
        state.controller = VehicleKitSettings::mobileController;
        EXPECT_EQ(game.engine().settings().GetInt(c.key.key), [&c] {
            MemorySettings written;
            c.value.write(written, c.key.key);
            return written.GetInt(c.key.key);
        }()) << "the stored index is kept as it was";
    });
    return state;
}

// Every out-of-range index leaves the scene as every other one does: none
// of them picks an option.
class OutOfRangeIndexTest : public ::testing::TestWithParam<Case> {};

TEST_P(OutOfRangeIndexTest, ChangesNothing) {
    Case baseline = GetParam();
    baseline.value = Int(kBaselineIndex, -1);
    EXPECT_TRUE(StateAfter(GetParam()) == StateAfter(baseline));
}

INSTANTIATE_TEST_SUITE_P(IndexKeys, OutOfRangeIndexTest,
                         ::testing::ValuesIn(Cases([](const ReadKey& key, const BadValue& value) {
                             return key.options > 0 && value.outOfRange && value.name != kBaselineIndex;
                         })),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace brenko
