// What the garage's screen says about the player's own things: the balance
// once, and the vehicles and parts they own.

#include <gtest/gtest.h>

#include <string>

#include "garage/VehicleSelectionN.h"
#include "menu/MenuSceneFixture.h"
#include "platform/engine/ui/Text.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

class GarageScreenTest : public MenuSceneFixture {
protected:
    VehicleSelectionN& OpenGarage(int balance) {
        prefs().SetInt(keys::PrivacyStep, 2);
        prefs().SetInt(keys::First, 2);
        prefs().SetInt(keys::TotalCash, balance);
        Open();
        RunFor(0.5);
        return Only<VehicleSelectionN>();
    }

    // The shown texts that read `text`.
    int ShownTexts(const std::string& text) {
        int shown = 0;
        for (Text* t : engine.ComponentsOf<Text>())
            if (t->gameObject()->activeInHierarchy() && t->text == text) ++shown;
        return shown;
    }
};

TEST_F(GarageScreenTest, TheBalanceIsShownOnceBeforeAndAfterAPurchase) {
    VehicleSelectionN& garage = OpenGarage(1734);
    ASSERT_TRUE(menu().garagePanel->activeInHierarchy());
    EXPECT_EQ(ShownTexts("1734"), 1);
    garage.Right();
    garage.BuyBton();
    ASSERT_EQ(prefs().GetInt(keys::TotalCash), 234);
    EXPECT_EQ(ShownTexts("234"), 1);
}

}  // namespace
}  // namespace brenko
