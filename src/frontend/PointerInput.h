#pragma once

#include <vector>

#include <SDL.h>

#include "frontend/ScreenLayout.h"

namespace brenko {

class Engine;
class GameObject;
class InputListener;
class SimulatedAdsSdk;

// The mouse and typed text, fed into the paths the runner uses: a click on
// a button is the runner's `press` (only a shown, interactable button takes
// it), a slider follows the pointer as `slide`, an input field takes SDL's
// text input as `type`, and a drag on a drag surface is the runner's `drag`.
// While a full-screen ad or the consent form is up, the pointer goes to the
// ad only.
class PointerInput {
public:
    // `placed` is where the last frame drew the UI elements.
    void Handle(const SDL_Event& event, Engine& engine, SimulatedAdsSdk* ads,
                const std::vector<PlacedElement>& placed, SDL_Point window);
    // Hands this frame's drag motion to the engine's input; once per frame.
    void EndFrame(Engine& engine);

    // The input field that takes typed text, if it is still shown.
    const GameObject* focused(const Engine& engine) const;

    // Who hears each click, slide, typed text and ad close (none: nobody).
    void Listen(InputListener* listener) { listener_ = listener; }

private:
    void Press(Engine& engine, SDL_FPoint point, const std::vector<PlacedElement>& placed);
    void MoveSlider(Engine& engine, SDL_FPoint point);
    void TypeText(Engine& engine, const char* typed, bool erase);
    void Unfocus();

    // Held by component serial, so that a field or slider removed meanwhile
    // is simply not found.
    InputListener* listener_ = nullptr;
    uint64_t focused_ = 0;  // an input field
    uint64_t sliding_ = 0;  // a slider under the held button
    SDL_FRect slidingRect_{};
    bool dragging_ = false;
    bool dragEnded_ = false;
    float dragX_ = 0, dragY_ = 0;
};

}  // namespace brenko
