#include <gtest/gtest.h>

#include "app/record/RefNamer.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/Button.h"
#include "scenes/Scenes.h"

namespace brenko {
namespace {

// Each object gets the ref that finds it again: its name when it is the
// first of that name, else a path from an ancestor with a name of its own,
// else its button by count.
TEST(RefNamer, NamesEachButtonByTheFirstFormThatFindsIt) {
    RegisterTypes();
    Engine engine{std::make_unique<MemorySettings>()};
    GameObject* menu = engine.CreateObject("Menu");
    GameObject* play = engine.CreateObject("PlayButton", menu);
    GameObject* panel = engine.CreateObject("Panel", menu);
    GameObject* again = engine.CreateObject("PlayButton", panel);
    GameObject* spaced = engine.CreateObject("Play again", menu);
    GameObject* loose = engine.CreateObject("Odd name!");
    for (GameObject* o : {play, again, spaced, loose}) o->AddComponent<Button>();

    RefNamer namer(engine);
    struct Case {
        GameObject* object;
        const char* ref;
    };
    for (const Case& c : {Case{play, "name:PlayButton"}, Case{again, "name:Panel/0"}, Case{spaced, "name:Menu/2"},
                          Case{loose, "Button#3"}})
        EXPECT_EQ(namer.Name(*c.object, Button::describe()), c.ref) << c.object->name;
}

}  // namespace
}  // namespace brenko
