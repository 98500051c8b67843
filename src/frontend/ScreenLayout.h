#pragma once

#include <vector>

#include <SDL.h>

#include "frontend/Layout.h"

namespace brenko {

class Engine;
class GameObject;

// A shown UI element with its rectangle on screen this frame.
struct PlacedElement {
    GameObject* object = nullptr;
    SDL_FRect rect{};
    float alpha = 1;
    Layout::Style style = Layout::Style::Plain;
    const Layout::Entry* entry = nullptr;
    // A label or badge inside a button: drawn on the button, never clicked.
    bool insideButton = false;
    // Where its own text goes: the rectangle, less what its buttons take
    // at the bottom (a pop-up's words stay above its OK).
    SDL_FRect textArea{};
};

// Where every shown UI element is this frame, in drawing order (parents
// before children, earlier siblings below later ones, overlays and what
// they hold above all the rest). An element listed in
// the layout sits at its own rectangle; one that is not is stacked in a
// column with its unlisted siblings inside the nearest placed ancestor (or
// the screen), so that buttons the layout does not know yet still appear and
// can be clicked. Containers without an entry pass their children through;
// what sits inside a button takes the button's rectangle.
class ScreenLayout {
public:
    // A titled panel keeps this much of its top (reference units) for the title.
    static constexpr float kTitleHeight = 56;

    explicit ScreenLayout(const Layout& layout) : layout_(layout) {}

    std::vector<PlacedElement> Place(const Engine& engine, SDL_Point window) const;

    // The element a pointer at `point` lands on: the topmost button, slider,
    // input field, drag surface or panel under it; panels stop the pointer.
    static const PlacedElement* Hit(const std::vector<PlacedElement>& placed, SDL_FPoint point);
    // Whether the object carries a UI element the front end draws.
    static bool IsElement(const GameObject& object);

private:
    struct Pending;
    bool Visit(GameObject& object, int context, int button, float alpha, std::vector<Pending>& out) const;
    void Resolve(std::vector<Pending>& pending, SDL_Point window) const;
    static std::vector<bool> Hidden(const std::vector<Pending>& pending);
    static void KeepTextsAboveTheirButtons(std::vector<Pending>& pending, const std::vector<bool>& hidden, float scale);

    const Layout& layout_;
};

}  // namespace brenko
