// The garage camera glides toward the open panel's pose while the glide
// lasts, and stays where the glide left it once the timer ends it.

#include <gtest/gtest.h>

#include "garage/VehicleSelectionN.h"
#include "menu/MenuSceneFixture.h"
#include "progress/Keys.h"
#include "world/MouseOrbitScript.h"

namespace brenko {
namespace {

class GarageCameraTest : public MenuSceneFixture {
protected:
    // Both stored values are written before the scene opens, and three seconds of game time pass
    // before the garage is handed to the test.
    VehicleSelectionN& OpenGarage() {
        prefs().SetInt(keys::PrivacyStep, 2);
        prefs().SetInt(keys::First, 2);
        Open();
        RunFor(3);
        return Only<VehicleSelectionN>();
    }

    static float Distance(const GameObject& a, const GameObject& b) {
        return (a.transform.position() - b.transform.position()).Length();
    }
};

TEST_F(GarageCameraTest, GlidesMostOfTheWayToThePanelPoseThenStops) {
    VehicleSelectionN& garage = OpenGarage();
    GameObject& camera = *garage.Camera;
    GameObject& goal = *garage.CameraPositions[3];
    garage.ChangeCustomizationPanel(3);
    float start = Distance(camera, goal);
    // The checks below are fractions of this distance, so a camera already at the goal would make
    // them meaningless.
    ASSERT_GT(start, 1);
    Frames(1);
    float afterOne = Distance(camera, goal);
    EXPECT_LT(afterOne, start);
    EXPECT_GT(afterOne, start * 0.9f) << "one frame moves only t = 1.5 x frame time of the way";
    // With t = 1.5 x frame time, about e^-3.6, or 3%, of the distance is left after 2.4 seconds,
    // which fits under the 5% bound. The flag is still set here and cleared 0.2 seconds later, so
    // the two checks bracket the moment the timer runs out.
    RunFor(2.4);
    EXPECT_TRUE(garage.ChangeCameraPosition);
    EXPECT_LT(Distance(camera, goal), start * 0.05f);
    EXPECT_LT(Quat::Angle(camera.transform.rotation(), goal.transform.rotation()), 5);
    RunFor(0.2);
    EXPECT_FALSE(garage.ChangeCameraPosition);
    Vec3 stopped = camera.transform.position();
    Frames(10);
    EXPECT_EQ(camera.transform.position(), stopped) << "no glide and no orbit on a part panel";
    EXPECT_FALSE(camera.GetComponent<MouseOrbitScript>()->enabled());
}

}  // namespace
}  // namespace brenko
