// Buying in the garage with a balance exactly equal to the price, and with
// one coin less, for a vehicle and for each kind of part.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "garage/VehicleSelectionN.h"
#include "menu/MenuSceneFixture.h"
#include "platform/engine/ui/Text.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

struct PurchaseCase {
    const char* name;
    int panel;
    // Previews the item on the open panel (browses, for a vehicle).
    std::function<void(VehicleSelectionN&)> preview;
    int price;
    const char* ownedKey;
    // The stored choice a purchase makes; none for a vehicle.
    const char* selectedKey;
    int option;
    const char* ownedPriceText;

    friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

class GaragePurchaseTest : public MenuSceneFixture, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    // The garage opened once from the menu, its free parts stored.
    VehicleSelectionN& OpenGarage(int balance) {
        prefs().SetInt(keys::PrivacyStep, 2);
        prefs().SetInt(keys::First, 2);
        prefs().SetInt(keys::TotalCash, balance);
        Open();
        RunFor(0.5);
        VehicleSelectionN& garage = Only<VehicleSelectionN>();
        garage.ChangeCustomizationPanel(GetParam().panel);
        GetParam().preview(garage);
        return garage;
    }
};

TEST_P(GaragePurchaseTest, ABalanceEqualToThePriceBuysItAndLeavesNothing) {
    const PurchaseCase& c = GetParam();
    VehicleSelectionN& garage = OpenGarage(c.price);
    garage.BuyBton();
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 0);
    EXPECT_EQ(prefs().GetInt(c.ownedKey), 1);
    if (c.selectedKey) {
        EXPECT_EQ(prefs().GetInt(c.selectedKey), c.option);
    }
    EXPECT_EQ(garage.price->text, c.ownedPriceText);
    EXPECT_EQ(garage.totalCoins->text, "0");
    EXPECT_FALSE(garage.buyButton->activeSelf());
    EXPECT_TRUE(garage.selectButton->activeSelf());
    EXPECT_FALSE(garage.Panel[0]->activeSelf());
}

TEST_P(GaragePurchaseTest, OneCoinLessBuysNothingAndSaysSo) {
    const PurchaseCase& c = GetParam();
    VehicleSelectionN& garage = OpenGarage(c.price - 1);
    garage.BuyBton();
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), c.price - 1);
    EXPECT_FALSE(prefs().HasKey(c.ownedKey));
    if (c.selectedKey) {
        EXPECT_EQ(prefs().GetInt(c.selectedKey), 0);
    }
    EXPECT_TRUE(garage.Panel[0]->activeSelf());
    // A texture or rim shows the selected (owned) option again; a vehicle,
    // spoiler or plate stays on show with its buy buttons.
    bool previewKept = c.panel != 1 && c.panel != 2;
    EXPECT_EQ(garage.buyButton->activeSelf(), previewKept);
}

INSTANTIATE_TEST_SUITE_P(
    Items, GaragePurchaseTest,
    ::testing::Values(
        PurchaseCase{"Vehicle", 0, [](VehicleSelectionN& g) { g.Right(); }, 1500, "Vehicle1", nullptr, 0, "0"},
        PurchaseCase{"Texture", 1, [](VehicleSelectionN& g) { g.ChangeBodyTexture(1); }, 300, "Car0_Texture1",
                     "Car0_Texture", 1, "Owned"},
        PurchaseCase{"Rim", 2, [](VehicleSelectionN& g) { g.SelectRim(2); }, 400, "Car0_Rim2", "Car0_Rim", 2,
                     "Owned"},
        PurchaseCase{"Spoiler", 3, [](VehicleSelectionN& g) { g.SelectSpoiler(3); }, 500, "Car0_Spoiler3",
                     "Car0_Spoiler", 3, "Owned"},
        PurchaseCase{"Plate", 4, [](VehicleSelectionN& g) { g.SelectPlate(1); }, 100, "Car0_Plate1", "Car0_Plate", 1,
                     "Owned"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
