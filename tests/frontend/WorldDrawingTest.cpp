/*
 * Checks the world as drawn from above: which place the view shows, what each kind of object looks
 * like and where the ground marks lie. Most tests build a small scene in the fixture's engine,
 * take a camera from WorldCamera::Of or make one by hand, paint to the fixture's canvas and read
 * the pixels back by exact colour. Sprite tests clear the canvas before a drawing, since colours
 * left by the last one would be counted too. The look tests stop earlier and only ask the map's
 * looks which drawing and state fit an object. The tuft test needs neither scene nor canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "FrontEndFixture.h"
#include "frontend/GroundMarks.h"
#include "frontend/Painter.h"
#include "frontend/WorldSprites.h"
#include "frontend/WorldView.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/MiniMapRoute.h"
#include "platform/engine/core/Animator.h"
#include "platform/kits/Health.h"
#include "platform/kits/WaypointMover.h"
#include "world/ObjectDestroyer.h"
#include "world/Traffic.h"
#include "world/MouseOrbitScript.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {

// One rotation and the screen direction it must give. Screen y grows downwards, so north (yaw 0)
// is {0, -1} and east (yaw 90) is {1, 0}.
struct HeadingCase {
    const char* name;
    float yawDegrees;
    // Where the front of the car points on screen (north is up).
    float screenX, screenY;
};

class HeadingTest : public FrontEndFixture, public ::testing::WithParamInterface<HeadingCase> {};

// The body's long side and the windscreen at its front follow the car's
// rotation.
TEST_P(HeadingTest, TheCarsDrawnHeadingFollowsItsRotation) {
    const HeadingCase& c = GetParam();
    GameObject* car = engine.CreateObject("HeadingCar");
    car->transform.localPosition = {10, 0, -5};
    car->transform.localRotation = Quat::Euler({0, c.yawDegrees, 0});
    // The camera is centred on the car, so the car's middle falls on the window's middle although
    // the car stands away from the origin. The windscreen's offset below is measured from there.
    WorldCamera camera{car->transform.position(), 30, false, kWindow};
    canvas.painter().Clear({0, 0, 0});
    WorldSprites::Vehicle(canvas.painter(), camera, *car);

    Colour body = Colour::FromName(car->name), windscreen{30, 45, 70};
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, sx = 0, sy = 0;
    // Body pixels only widen a bounding box, while windscreen pixels are summed and counted, so
    // that their mean place can be worked out afterwards.
    int glass = 0;
    for (int y = 0; y < kWindow.y; ++y)
        for (int x = 0; x < kWindow.x; ++x) {
            Colour p = canvas.PixelAt(x, y);
            if (p.r == body.r && p.g == body.g && p.b == body.b) {
                minX = std::min(minX, float(x)), maxX = std::max(maxX, float(x));
                minY = std::min(minY, float(y)), maxY = std::max(maxY, float(y));
            }
            if (p.r == windscreen.r && p.g == windscreen.g && p.b == windscreen.b) sx += float(x), sy += float(y), ++glass;
        }
    // Stops the test before the sums are divided by a count of zero.
    ASSERT_GT(glass, 0);
    float w = maxX - minX, h = maxY - minY;
    bool alongY = std::fabs(c.screenY) > 0.5f;
    // The body's box must be over one and a half times as long along the heading as across it. For
    // North that means h > 1.5 * w, for East w > 1.5 * h. This can't tell front from back, which
    // is left to the windscreen.
    EXPECT_GT(alongY ? h : w, 1.5f * (alongY ? w : h)) << "the body lies across its heading";
    float dx = sx / float(glass) - float(kWindow.x) / 2, dy = sy / float(glass) - float(kWindow.y) / 2;
    // The dot product is the windscreen's distance from the middle along the heading, in pixels.
    // For North, a mean place 40 pixels above the middle gives dy = -40, and -40 * -1 = 40 passes;
    // the same place fails for South. At 30 pixels a metre, the limit of 10 is a third of a metre.
    EXPECT_GT(dx * c.screenX + dy * c.screenY, 10) << "the windscreen is not at the front";
}

INSTANTIATE_TEST_SUITE_P(Yaw, HeadingTest,
                         ::testing::Values(HeadingCase{"North", 0, 0, -1}, HeadingCase{"East", 90, 1, 0},
                                           HeadingCase{"South", 180, 0, 1}, HeadingCase{"West", 270, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class WorldCameraTest : public FrontEndFixture {
protected:
    // Makes the object without a parent, so the local position set here is also its place in the
    // world.
    GameObject* At(const std::string& name, Vec3 at) {
        GameObject* o = engine.CreateObject(name);
        o->transform.localPosition = at;
        return o;
    }
};

// The view follows what the player sees through: no camera, no world; the
// follow camera's car with the driving zoom; else the player on foot.
TEST_F(WorldCameraTest, TheViewCentresOnTheActiveCamerasTarget) {
    EXPECT_FALSE(WorldCamera::Of(engine, look, kWindow).has_value());

    GameObject* walker = At("Walker", {3, 0, 4});
    walker->tag = "Player";
    // The camera stands far from the walker, so a view centred on the camera's own position would
    // fail the check on the centre.
    GameObject* onFoot = At("PersonCamera", {50, 5, 50});
    onFoot->AddComponent<Camera>();
    auto view = WorldCamera::Of(engine, look, kWindow);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->driving);
    EXPECT_EQ(view->centre, (Vec3{3, 0, 4}));
    EXPECT_FLOAT_EQ(view->pixelsPerMetre, look.walkingZoom);

    GameObject* car = At("Car", {-20, 0, 7});
    CarController& controller = car->AddComponent<CarController>();
    // The walker and PersonCamera stay active, so this also checks that the follow camera wins
    // while both cameras are there.
    GameObject* follow = At("FollowCamera", {0, 3, 0});
    follow->AddComponent<Camera>();
    follow->AddComponent<CarCamera>().SetTarget(&controller);
    view = WorldCamera::Of(engine, look, kWindow);
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->driving);
    EXPECT_EQ(view->centre, (Vec3{-20, 0, 7}));
    EXPECT_FLOAT_EQ(view->pixelsPerMetre, look.drivingZoom);

    // With the follow camera off, PersonCamera is the active one again and the view must return to
    // the walker and the walking zoom.
    follow->SetActive(false);
    view = WorldCamera::Of(engine, look, kWindow);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->driving);
    EXPECT_EQ(view->centre, (Vec3{3, 0, 4}));
}

// Where nobody walks and an orbit camera looks at the showcase (the
// garage), the view is the showroom round it, close up.
TEST_F(WorldCameraTest, AnOrbitCameraWithNobodyOnFootShowsTheShowroom) {
    GameObject* showcase = At("Showcase", {0, 0.8f, 0});
    GameObject* orbit = At("GarageCamera", {0, 3, -7});
    orbit->AddComponent<Camera>();
    orbit->AddComponent<MouseOrbitScript>().target = showcase;
    auto view = WorldCamera::Of(engine, look, kWindow);
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->showroom);
    EXPECT_FLOAT_EQ(view->pixelsPerMetre, look.showroomZoom);
    // Turned to look east (as a drag turns it), east is up on screen.
    orbit->transform.localRotation = Quat::Euler({20, 90, 0});
    view = WorldCamera::Of(engine, look, kWindow);
    // A point 2 m east of the showcase and at its height: with the camera facing east it must lie
    // straight above the window's middle, by more than 50 pixels.
    SDL_FPoint east = view->ToScreen({2, 0.8f, 0});
    EXPECT_NEAR(east.x, float(kWindow.x) / 2, 0.5f);
    EXPECT_LT(east.y, float(kWindow.y) / 2 - 50);
    // A player on foot ends the showroom view, even though the orbit camera and its target are
    // still in place.
    At("Walker", {3, 0, 4})->tag = "Player";
    view = WorldCamera::Of(engine, look, kWindow);
    EXPECT_FALSE(view->showroom);
}

class WorldLookTest : public WorldCameraTest {
protected:
    // Counts over the whole window and matches red, green and blue exactly, so a blended or shaded
    // pixel doesn't count.
    int CountColour(Colour c) const {
        return Count({0, 0, float(kWindow.x), float(kWindow.y)}, true,
                     [c](Colour p) { return p.r == c.r && p.g == c.g && p.b == c.b; });
    }
    // Looks at the origin, where the sprite tests place their object. Inside this class and its
    // tests the name Camera means this helper and hides the engine's component of that name.
    WorldCamera Camera(float ppm = 30) const { return WorldCamera{{0, 0, 0}, ppm, false, kWindow}; }
};

// A display vehicle (a body model with a material) shows its body texture
// as its colour and the rim, spoiler and plate its options show.
TEST_F(WorldLookTest, TheDisplayVehicleShowsItsBodyTextureAndParts) {
    GameObject* display = At("CometDisplay", {0, 0, 0});
    // The test keeps its own pointer to the material the renderer shares, so changing the texture
    // further down changes the vehicle without touching its renderer.
    auto material = std::make_shared<Material>("CometBody");
    material->SetMainTexture({"Comet_Crimson"});
    engine.CreateObject("CometBody", display)->AddComponent<MeshRenderer>().sharedMaterial = material;
    GameObject* rims = engine.CreateObject("CometRims", display);
    // Options are told by which child is active: rim 0 is switched off and rim 2 left on, so rim
    // 2's colour must appear and no steel pixel may.
    engine.CreateObject("CometRim0", rims)->SetActive(false);
    engine.CreateObject("CometRim2", rims);
    ASSERT_EQ(look.LookOf(*display)->draw, MapLook::Drawn::Vehicle);

    canvas.painter().Clear({0, 0, 0});
    WorldSprites::Vehicle(canvas.painter(), Camera(), *display);
    EXPECT_GT(CountColour(Colour::FromName("Comet_Crimson")), 500);
    Colour rim2{220, 50, 50}, steel{190, 190, 200};
    EXPECT_GT(CountColour(rim2), 40) << "rim 2 is not on the wheels";
    EXPECT_EQ(CountColour(steel), 0);

    material->SetMainTexture({"Comet_Tiger"});
    canvas.painter().Clear({0, 0, 0});
    WorldSprites::Vehicle(canvas.painter(), Camera(), *display);
    EXPECT_GT(CountColour(Colour::FromName("Comet_Tiger")), 500);
}

// A standing obstacle is orange; knocked over it lies dull.
TEST_F(WorldLookTest, AnObstacleKnockedOverLooksFallen) {
    GameObject* obstacle = At("Bollard", {0, 0, 0});
    obstacle->AddComponent<BoxCollider>().size = {1, 2, 1};
    const Colour orange{235, 130, 30}, fallen{110, 85, 60};
    // Both colours are checked in both states, so a drawing that mixed the standing and the fallen
    // look would fail.
    for (bool knocked : {false, true}) {
        canvas.painter().Clear({0, 0, 0});
        WorldSprites::Obstacle(canvas.painter(), Camera(), *obstacle, false, knocked);
        EXPECT_EQ(CountColour(orange) > 0, !knocked) << (knocked ? "knocked" : "standing");
        EXPECT_EQ(CountColour(fallen) > 0, knocked) << (knocked ? "knocked" : "standing");
    }
}

// An object to build and the look expected for it. `other` is the expected answer of InOtherState:
// knocked over, dead or knocked down in the cases below.
struct LookCase {
    const char* what;
    std::function<void(Engine&, GameObject&)> build;
    MapLook::Drawn drawn;
    bool other;
};

class ShippedLookTest : public FrontEndFixture, public ::testing::WithParamInterface<LookCase> {};

// The map's looks tell the game's objects apart by their components, tags
// and names, and say when each is in its other state.
TEST_P(ShippedLookTest, TheMapsLooksTellTheObjectsApart) {
    const LookCase& c = GetParam();
    // The name is a neutral one, so a case that depends on the name, as the guide arrow does, has
    // to set it itself.
    GameObject* o = engine.CreateObject("Thing");
    c.build(engine, *o);
    const MapLook::Look* found = look.LookOf(*o);
    ASSERT_NE(found, nullptr) << c.what;
    EXPECT_EQ(found->draw, c.drawn) << c.what;
    EXPECT_EQ(found->InOtherState(*o), c.other) << c.what;
}

// Health without the "Player" tag makes an enemy, and a value of 0 puts it in its other state. The
// case of Brenko on foot has Health as well, and there the tag decides.
void Dead(Engine&, GameObject& o) { o.AddComponent<Health>().value = 0; }

// No name generator is given, because `what` holds spaces, which test names can't have. GoogleTest
// numbers the cases by their place in the list instead, so inserting one in the middle renames
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedLookTest,
    ::testing::Values(
        LookCase{"a standing obstacle",
                 [](Engine&, GameObject& o) {
                     o.AddComponent<ObjectDestroyer>();
                     // A kinematic body means the obstacle still stands; the traffic light in the
                     // next case has it off and so counts as knocked over.
                     o.AddComponent<Rigidbody>().isKinematic = true;
                 },
                 MapLook::Drawn::Obstacle, false},
        LookCase{"a traffic light knocked over",
                 [](Engine&, GameObject& o) {
                     o.AddComponent<ObjectDestroyer>().isTrafficLight = true;
                     o.AddComponent<Rigidbody>().isKinematic = false;
                 },
                 MapLook::Drawn::TrafficLight, true},
        LookCase{"Brenko on foot", [](Engine&, GameObject& o) { o.tag = "Player", o.AddComponent<Health>(); },
                 MapLook::Drawn::Player, false},
        LookCase{"a dead enemy", Dead, MapLook::Drawn::Enemy, true},
        LookCase{"a pedestrian knocked down",
                 [](Engine&, GameObject& o) {
                     o.tag = "PeopleHit";
                     // The switched-off mover is what marks the pedestrian as knocked down.
                     o.AddComponent<WaypointMover>().SetEnabled(false);
                 },
                 MapLook::Drawn::Pedestrian, true},
        LookCase{"a traffic car", [](Engine&, GameObject& o) { o.AddComponent<Traffic>(); }, MapLook::Drawn::Vehicle,
                 false},
        LookCase{"a shut gate",
                 [](Engine&, GameObject& o) {
                     o.AddComponent<BoxCollider>().isTrigger = true;
                     // The Animator with its "Gate" bool sets a gate apart from the plain trigger
                     // volume in the next case, which has the same trigger box. False is the shut
                     // state, not the other one.
                     o.AddComponent<Animator>().AddBool("Gate", false);
                 },
                 MapLook::Drawn::Gate, false},
        LookCase{"a trigger volume", [](Engine&, GameObject& o) { o.AddComponent<BoxCollider>().isTrigger = true; },
                 MapLook::Drawn::Trigger, false},
        LookCase{"a guide arrow", [](Engine&, GameObject& o) { o.name = "StartArrow2"; }, MapLook::Drawn::Arrow,
                 false}));

// The trigger volume the minimap route leads into is drawn bright; others
// stay faint; a destination off screen gets a marker on the edge.
TEST_F(WorldLookTest, TheRoutesDestinationIsTheBrightTriggerVolume) {
    // Both volumes get the same box, so the route's destination is the one thing that can make one
    // brighter.
    auto volume = [&](const std::string& name, Vec3 at) {
        GameObject* o = At(name, at);
        BoxCollider& box = o->AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {6, 4, 6};
        return o;
    };
    GameObject* next = volume("NextPoint", {-8, 0, 0});
    volume("OtherPoint", {8, 0, 0});
    GameObject* start = At("RouteStart", {0, 0, 0});
    MiniMapRoute& route = At("Route", {0, 0, 0})->AddComponent<MiniMapRoute>();
    route.start = start;
    route.destination = next;
    WorldView view(look);
    WorldCamera camera = Camera(20);
    const SDL_FRect screen{0, 0, float(kWindow.x), float(kWindow.y)};
    view.Draw(canvas.painter(), engine, camera, screen);
    auto bright = [&](float wx) {
        // Samples 1.2 m off the volume's middle on both axes, well inside its half width of 3 m.
        // Red and green are added up as a measure of brightness.
        SDL_FPoint c = camera.ToScreen({wx + 1.2f, 0, 1.2f});
        Colour p = canvas.PixelAt(int(c.x), int(c.y));
        return int(p.r) + int(p.g);
    };
    EXPECT_GT(bright(-8), bright(8) + 60) << "the next point is not the brighter one";

    const Colour marker{255, 210, 40};
    // While the destination is on screen, no edge marker may be drawn.
    EXPECT_EQ(CountColour(marker), 0);
    auto markerPixels = [&](const SDL_FRect& r) {
        return Count(r, true, [&](Colour p) { return p.r == marker.r && p.g == marker.g && p.b == marker.b; });
    };
    // 400 m at 20 pixels a metre is 8000 pixels to the right, far outside the window. Only the
    // object is moved; the route still points to it, so the drawing has to read its present
    // position.
    next->transform.localPosition = {400, 0, 0};
    view.Draw(canvas.painter(), engine, camera, screen);
    EXPECT_GT(markerPixels({float(kWindow.x) - 80, 0, 80, float(kWindow.y)}), 20)
        << "no marker on the right edge towards the destination";

    // On screen but under the top strip (a banner's place): the marker sits
    // on the free part's top edge, below the strip.
    next->transform.localPosition = {0, 0, 16};
    // The free part runs from y = 120 to 600. The destination, 16 m north, is 320 pixels above the
    // window's middle, and its marker is looked for in the free part's top 60 pixels.
    const SDL_FRect free{100, 120, 1080, 480};
    view.Draw(canvas.painter(), engine, camera, free);
    EXPECT_GT(markerPixels({free.x, free.y, free.w, 60}), 20) << "no marker inside the free part towards the point";
    EXPECT_EQ(markerPixels({0, 0, float(kWindow.x), free.y}), 0) << "the marker is under the top strip";
}


// The grass tufts that show the ground passing stay where they are in the
// world whichever way the eye moves: both views draw the same ones.
TEST(GroundMarksTest, TheTuftsStayInTheWorldAsTheEyeMoves) {
    // Gathers the tufts in a fixed square of 10 m either side of the world's origin, whatever the
    // eye's place, so that lists from different eyes can be compared. They are sorted because the
    // order of the calls may depend on the eye.
    const auto within = [](Vec3 centre, float reach) {
        std::vector<std::pair<float, float>> marks;
        GroundMarks::Near(centre, reach, [&](Vec3 at, float) {
            if (std::abs(at.x) <= 10 && std::abs(at.z) <= 10) marks.emplace_back(at.x, at.z);
        });
        std::sort(marks.begin(), marks.end());
        return marks;
    };
    const auto here = within({0, 0, 0}, 25);
    // Without this check, drawing no tufts at all would pass the comparison below, as empty lists
    // are equal.
    EXPECT_GE(here.size(), 4u) << "a tuft in each 7 m cell";
    // The reach of 25 m has to cover the whole square from every eye: the farthest corner, seen
    // from {0.2, 0, -9}, is about 21.6 m away. An eye placed farther out needs a longer reach.
    // Positions are compared exactly, so even a tiny drift with the eye fails.
    for (Vec3 eye : {Vec3{3, 0, 4}, Vec3{-6.5f, 0, 1}, Vec3{0.2f, 0, -9}}) EXPECT_EQ(within(eye, 25), here);
}

}  // namespace

}  // namespace brenko
