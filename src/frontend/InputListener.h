#pragma once

#include <string>

namespace brenko {

class Engine;
class GameObject;

// Hears what the player did in the window as it reached the engine: the
// clicks, typing and slides that the window carried out at once, the ad
// overlay's close control, and around each frame the keys, axes and drag
// the window queued for it (`Engine::input`). A recording of play is one.
//
// Contract: the window calls Pressed right before it clicks a button that
// takes the click (the click may remove it), Typed, Slid, AdEnded and
// StoredView right
// after the engine took the input, all in the order they came; BeforeFrame once per
// frame after the window queued its input and before the engine's frame,
// AfterFrame once the frame has run. Main thread only; the objects passed
// live only for the call.
class InputListener {
public:
    virtual ~InputListener() = default;

    virtual void Pressed(const GameObject& button) = 0;
    virtual void Typed(const GameObject& field, const std::string& text) = 0;
    virtual void Slid(const GameObject& slider, float value) = 0;
    // The player closed the full-screen ad: after its countdown (watched,
    // which pays the rewarded kinds) or before.
    virtual void AdEnded(bool watched) = 0;
    // The window stored a view setting (full screen by F11).
    virtual void StoredView(const std::string& key, int value) = 0;
    virtual void BeforeFrame(const Engine& engine) = 0;
    virtual void AfterFrame(const Engine& engine) = 0;
};

}  // namespace brenko
