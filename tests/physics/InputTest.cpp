/*
 * Feeds key presses and drags into the engine's input and checks what each frame makes of them.
 * Input given between frames takes effect when the next frame runs: a key press lasts for that one
 * frame, while a drag goes on until it is ended and is passed to the EventTrigger of each active
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/EventTrigger.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;

class InputTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<MemorySettings>()};
};

TEST_F(InputTest, AKeyIsDownInTheNextFrameOnly) {
    engine.input.PressKey("space");
    EXPECT_FALSE(engine.input.GetKeyDown("space"));
    engine.Frame(kFrame);
    EXPECT_TRUE(engine.input.GetKeyDown("space"));
    EXPECT_FALSE(engine.input.GetKeyDown("return"));
    engine.Frame(kFrame);
    EXPECT_FALSE(engine.input.GetKeyDown("space"));
}

TEST_F(InputTest, ADragReachesShownSurfacesFrameByFrameWithItsAxes) {
    std::vector<std::string> heard;
    auto surface = [&](const std::string& name) {
        EventTrigger& t = engine.CreateObject(name)->AddComponent<EventTrigger>();
        t.onBeginDrag = {[&heard, name] { heard.push_back(name + " begin"); }};
        // The axis is read inside the handler, so the log proves that the movement is already set
        // when the drag arrives.
        t.onDrag = {[&heard, name, this] {
            heard.push_back(name + " drag " + std::to_string(int(engine.input.GetAxis("Mouse X"))));
        }};
        t.onEndDrag = {[&heard, name] { heard.push_back(name + " end"); }};
        return t.gameObject();
    };
    surface("Pad");
    surface("Hidden")->SetActive(false);

    engine.input.BeginDrag(3, -1);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(engine.input.GetAxis("Mouse Y"), -1);
    engine.input.EndDrag();
    // Two frames during the drag and two after its end give one begin, two drags and one end.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(heard, (std::vector<std::string>{"Pad begin", "Pad drag 3", "Pad drag 3", "Pad end"}));
    EXPECT_EQ(engine.input.GetAxis("Mouse X"), 0);
}

}  // namespace
}  // namespace brenko
