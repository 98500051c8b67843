// The player vehicle puts on the parts stored for the chosen vehicle when
// it is created.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "garage/VehicleSelectionN.h"
#include "mission/PlaySceneFixture.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {

constexpr int kOptions = 4;
constexpr int kWheels = 4;

std::vector<int> On(const std::vector<Ref<GameObject>>& objects) {
    std::vector<int> on;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) on.push_back(int(i));
    return on;
}

// The rim sets whose every rim is on; a set half on counts as a fault.
std::vector<int> RimsOn(const PlayerCar& car) {
    std::vector<int> on;
    for (size_t j = 0; j < car.carRims.size(); ++j) {
        std::vector<int> wheels = On(car.carRims[j].Rim1);
        EXPECT_TRUE(wheels.empty() || wheels.size() == car.carRims[j].Rim1.size()) << "rim set " << j << " half on";
        if (!wheels.empty()) on.push_back(int(j));
    }
    return on;
}

// A vehicle as the play scene holds it: hidden, its plates, spoilers and
// rims as the scene left them, created when first shown.
class PlayerCarFixture : public ::testing::Test {
protected:
    PlayerCar& Build(bool isPlayerCar, bool partsShown) {
        Engine::BuildScope scope(engine);
        GameObject* car = engine.CreateObject("Car");
        car->SetActive(false);
        PlayerCar& player = car->AddComponent<PlayerCar>();
        player.isPlayerCar = isPlayerCar;
        player.carRims.resize(kOptions);
        for (int j = 0; j < kOptions; ++j) {
            player.Spoiler.push_back(engine.CreateObject("Spoiler" + std::to_string(j), car));
            player.NoPlate.push_back(engine.CreateObject("Plate" + std::to_string(j), car));
            for (int w = 0; w < kWheels; ++w)
                player.carRims[size_t(j)].Rim1.push_back(engine.CreateObject("Rim" + std::to_string(j), car));
        }
        for (GameObject* part : car->children()) part->SetActive(partsShown);
        return player;
    }

    void Store(const std::string& key, int value) { engine.settings().SetInt(key, value); }

    Engine engine{std::make_unique<MemorySettings>()};
};

struct PartsCase {
    std::string name;
    std::optional<int> plate, spoiler, rim;  // stored for vehicle 3; none: absent
    std::vector<int> plates, spoilers, rims;
};

class StoredParts : public PlayerCarFixture, public ::testing::WithParamInterface<PartsCase> {};

// Another vehicle's choices never count; a choice outside the options
// shows none of that kind.
TEST_P(StoredParts, AreShownForTheChosenVehicle) {
    const PartsCase& c = GetParam();
    VehicleSelectionN::_index = 3;
    Store("Car0_Plate", 2);
    Store("Car0_Rim", 3);
    if (c.plate) Store("Car3_Plate", *c.plate);
    if (c.spoiler) Store("Car3_Spoiler", *c.spoiler);
    if (c.rim) Store("Car3_Rim", *c.rim);
    PlayerCar& car = Build(true, false);
    car.gameObject()->SetActive(true);
    EXPECT_EQ(On(car.NoPlate), c.plates);
    EXPECT_EQ(On(car.Spoiler), c.spoilers);
    EXPECT_EQ(RimsOn(car), c.rims);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, StoredParts,
    ::testing::Values(PartsCase{"NothingStored", {}, {}, {}, {0}, {0}, {0}},
                      PartsCase{"Chosen", 1, 3, 2, {1}, {3}, {2}},
                      PartsCase{"OutsideTheOptions", 4, -1, 9, {}, {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerCarFixture, TheRimsGoOffBeforeTheChosenSetComesOn) {
    VehicleSelectionN::_index = 3;
    Store("Car3_Rim", 1);
    PlayerCar& car = Build(true, true);
    car.gameObject()->SetActive(true);
    EXPECT_EQ(RimsOn(car), std::vector<int>{1});
    EXPECT_EQ(On(car.NoPlate), (std::vector<int>{0, 1, 2, 3})) << "plates not chosen are left alone";
}

TEST_F(PlayerCarFixture, ACarThatIsNotThePlayersIsLeftAlone) {
    VehicleSelectionN::_index = 3;
    Store("Car3_Plate", 1);
    Store("Car3_Rim", 2);
    PlayerCar& shown = Build(false, true);
    shown.gameObject()->SetActive(true);
    EXPECT_EQ(RimsOn(shown), (std::vector<int>{0, 1, 2, 3}));
    PlayerCar& hidden = Build(false, false);
    hidden.gameObject()->SetActive(true);
    EXPECT_EQ(On(hidden.NoPlate), std::vector<int>{});
    EXPECT_EQ(RimsOn(hidden), std::vector<int>{});
}

// In the play scene the vehicle is created when its mission first shows it,
// and holds the scene's controller.
TEST_F(PlaySceneFixture, TheChosenVehicleWearsItsPartsWhenTheMissionShowsIt) {
    prefs().SetInt("Car3_Spoiler", 2);
    prefs().SetInt("Car3_Plate", 3);
    prefs().SetInt("Car3_Rim", 1);
    Open(1, 3);
    WatchOpening();
    EXPECT_EQ(car().Gm, &gm());
    EXPECT_EQ(On(car().Spoiler), std::vector<int>{2});
    EXPECT_EQ(On(car().NoPlate), std::vector<int>{3});
    EXPECT_EQ(RimsOn(car()), std::vector<int>{1});
    PlayerCar& other = *gm().Player[2]->GetComponent<PlayerCar>();
    EXPECT_EQ(On(other.Spoiler), std::vector<int>{}) << "a vehicle not shown is not created";
}

}  // namespace
}  // namespace brenko
