#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/KeyControls.h"
#include "frontend/Layout.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

namespace {

struct EscapeCase {
    const char* name;
    bool resumeShown;
    bool pauseShown;
    bool pauseInteractable;
    const char* pressed;  // "" when nothing is
};

class EscapeKeyTest : public ::testing::TestWithParam<EscapeCase> {
protected:
    GameObject* Add(const std::string& name) {
        GameObject* o = engine.CreateObject(name);
        // The name is captured by value, as the handler outlives this call. Names are appended, so
        // a second click would lengthen the text and fail the comparison.
        o->AddComponent<Button>().onClick.push_back([this, name] { pressed += name; });
        return o;
    }

    static Layout::Entry Key(const std::string& name) {
        Layout::Entry e;
        e.name = name;
        e.key = "escape";
        return e;
    }

    Engine engine{std::make_unique<MemorySettings>()};
    std::string pressed;
};

// Esc clicks the first clickable button the layout binds to it, and only
// that one; a button of the same family without the binding is never hit.
TEST_P(EscapeKeyTest, EscClicksTheFirstClickableButtonBoundToIt) {
    const EscapeCase& c = GetParam();
    // The order of the entries decides when both buttons can be clicked: in the Paused case
    // ResumeButton wins. When it is hidden, as in Playing, the search goes on to PauseButton.
    Layout layout = Layout::FromEntries({Key("ResumeButton"), Key("PauseButton")});
    // Shown in every case but not bound to the key. In PauseHidden it is the only button shown,
    // and still nothing may be pressed.
    Add("PauseRestartButton");
    Add("ResumeButton")->SetActive(c.resumeShown);
    GameObject* pause = Add("PauseButton");
    pause->SetActive(c.pauseShown);
    pause->GetComponent<Button>()->interactable = c.pauseInteractable;
    // Zeroed first, so that fields not set below, such as the key's repeat flag, describe a fresh
    // press.
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    KeyControls(layout).Handle(esc, engine);
    EXPECT_EQ(pressed, c.pressed);
}

INSTANTIATE_TEST_SUITE_P(Keys, EscapeKeyTest,
                         ::testing::Values(EscapeCase{"Playing", false, true, true, "PauseButton"},
                                           EscapeCase{"Paused", true, true, true, "ResumeButton"},
                                           EscapeCase{"PauseHidden", false, false, true, ""},
                                           EscapeCase{"PauseNotInteractable", false, true, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A space or an F typed into a field is a character, not the game's key:
// the field gets it, the game (and so a recording) does not.
TEST(KeysWhileTyping, SpaceAndFAreTheGamesKeysOnlyWhenNoFieldTakesText) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode code;
        const char* key;
    };
    for (const Case& c : {Case{SDLK_SPACE, SDL_SCANCODE_SPACE, "space"}, Case{SDLK_f, SDL_SCANCODE_F, "fire"}}) {
        for (bool typing : {false, true}) {
            Engine engine{std::make_unique<MemorySettings>()};
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.sym = c.sym;
            down.key.keysym.scancode = c.code;
            KeyControls(Layout::FromEntries({})).Handle(down, engine, typing);
            const auto& keys = engine.input.queuedKeys();
            EXPECT_EQ(std::count(keys.begin(), keys.end(), c.key), typing ? 0 : 1) << c.key << " typing " << typing;
        }
    }
}

}  // namespace

}  // namespace brenko
