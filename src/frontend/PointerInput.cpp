/*
 * Translates SDL mouse and text events into button presses, slider values, typed text and drags. A
 * press picks the topmost placed element and starts the matching interaction; later events
 * continue it through the remembered serial or drag flag. Widgets change as events arrive, while
 * drag motion is summed and reaches the engine's input only in EndFrame.
 */
#include "frontend/PointerInput.h"

#include <algorithm>

#include "frontend/AdsView.h"
#include "frontend/ButtonPress.h"
#include "frontend/InputListener.h"
#include "frontend/ShownComponent.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"

namespace brenko {

namespace {
// Pointer pixels to the "Mouse X" / "Mouse Y" axes.
constexpr float kDragAxisPerPixel = 0.1f;

}  // namespace

const GameObject* PointerInput::focused(const Engine& engine) const {
    InputField* field = ShownComponent<InputField>(engine, focused_);
    return field ? field->gameObject() : nullptr;
}

void PointerInput::Unfocus() {
    focused_ = 0;
    SDL_StopTextInput();
}

void PointerInput::Handle(const SDL_Event& event, Engine& engine, SimulatedAdsSdk* ads,
                          const std::vector<PlacedElement>& placed, SDL_Point window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return;
            SDL_FPoint point{float(event.button.x), float(event.button.y)};
            // This check comes before Press, so a press on an ad leaves the focused field as it
            // was.
            if (ads && AdsView::Covers(*ads)) {
                PressAd(*ads, point, window, listener_);
                return;
            }
            Press(engine, point, placed);
            return;
        }
        case SDL_MOUSEMOTION:
            if (sliding_) MoveSlider(engine, {float(event.motion.x), float(event.motion.y)});
            // Several motion events can arrive in one frame, so they add up. Screen y grows
            // downwards, hence the subtraction to make upward motion positive.
            if (dragging_) dragX_ += float(event.motion.xrel), dragY_ -= float(event.motion.yrel);
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            sliding_ = 0;
            if (dragging_) dragging_ = false, dragEnded_ = true;
            return;
        case SDL_TEXTINPUT:
            TypeText(engine, event.text.text, false);
            return;
        case SDL_KEYDOWN:
            if (!focused_) return;
            if (event.key.keysym.sym == SDLK_BACKSPACE) TypeText(engine, "", true);
            if (event.key.keysym.sym == SDLK_RETURN) Unfocus();
            return;
    }
}

void PointerInput::Press(Engine& engine, SDL_FPoint point, const std::vector<PlacedElement>& placed) {
    const PlacedElement* hit = ScreenLayout::Hit(placed, point);
    // Focus is dropped before the hit is looked at, so a press anywhere else ends typing; a press
    // on the same field starts it again below.
    Unfocus();
    if (!hit) return;
    GameObject& o = *hit->object;
    if (auto button = o.GetComponent<Button>()) {
        PressButton(*button, listener_);
    } else if (auto slider = o.GetComponent<Slider>()) {
        sliding_ = slider->serial();
        slidingRect_ = hit->rect;
        // Applies the press position immediately, so the slider jumps there without waiting for
        // motion.
        MoveSlider(engine, point);
    } else if (auto field = o.GetComponent<InputField>()) {
        focused_ = field->serial();
        SDL_StartTextInput();
    } else if (o.GetComponent<EventTrigger>()) {
        dragging_ = true;
        dragX_ = dragY_ = 0;
    }
}

void PointerInput::MoveSlider(Engine& engine, SDL_FPoint point) {
    Slider* shown = ShownComponent<Slider>(engine, sliding_);
    if (!shown) return;
    Slider& slider = *shown;
    // With a track at x 100 and 200 wide, a pointer at 150 gives t = 0.25, which is 2.5 on a
    // slider from 0 to 10. The max avoids dividing by a zero width.
    float t = std::clamp((point.x - slidingRect_.x) / std::max(1.0f, slidingRect_.w), 0.0f, 1.0f);
    float value = slider.minValue + t * (slider.maxValue - slider.minValue);
    slider.SetValue(value);
    if (listener_) listener_->Slid(*slider.gameObject(), value);
}

void PointerInput::TypeText(Engine& engine, const char* typed, bool erase) {
    InputField* shown = ShownComponent<InputField>(engine, focused_);
    if (!shown) return;
    InputField& field = *shown;
    std::string text = field.text;
    if (erase) {
        // Drop the last UTF-8 character, continuation bytes included.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        // Removes the lead byte, or a plain ASCII character. For "é" (C3 A9) the loop has taken A9
        // and this takes C3.
        if (!text.empty()) text.pop_back();
    } else {
        text += typed;
    }
    field.Type(text);
    if (listener_) listener_->Typed(*field.gameObject(), text);
}

void PointerInput::EndFrame(Engine& engine) {
    if (dragging_) {
        // Called on every frame of a drag, even without motion; 30 pixels to the right become 3.0
        // on the axis.
        engine.input.BeginDrag(dragX_ * kDragAxisPerPixel, dragY_ * kDragAxisPerPixel);
        // Each frame hands over only the motion gathered since the last one.
        dragX_ = dragY_ = 0;
    } else if (dragEnded_) {
        engine.input.EndDrag();
        dragEnded_ = false;
    }
}

}  // namespace brenko
