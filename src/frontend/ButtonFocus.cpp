/*
 * Moves a pad's choice among the buttons on the screen and finds the chosen one again. Only the
 * button's serial is kept from frame to frame, so Step and Chosen work out the reachable buttons
 * afresh from the elements they are given, and Chosen returns nothing once the choice is covered
 * or unclickable.
 */
#include "frontend/ButtonFocus.h"

#include <algorithm>

#include "frontend/Layout.h"
#include "frontend/ShownComponent.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

namespace {
const Button* ButtonOf(const PlacedElement& e) { return e.insideButton ? nullptr : e.object->GetComponent<Button>(); }
}  // namespace

std::vector<const PlacedElement*> ButtonFocus::Reachable(const std::vector<PlacedElement>& placed) const {
    std::vector<const PlacedElement*> reachable;
    for (const PlacedElement& e : placed) {
        const Button* button = ButtonOf(e);
        SDL_FPoint centre{e.rect.x + e.rect.w / 2, e.rect.y + e.rect.h / 2};
        // The centre stands for the whole button: covered there, it is out, even if an edge still
        // shows.
        if (button && button->Clickable() && ScreenLayout::Hit(placed, centre) == &e) reachable.push_back(&e);
    }
    // Over a panel the choice stays among the panel's own buttons.
    for (auto panel = placed.rbegin(); panel != placed.rend(); ++panel) {
        if (panel->style == Layout::Style::Plain) continue;
        auto outside = [&](const PlacedElement* e) {
            SDL_FPoint centre{e->rect.x + e->rect.w / 2, e->rect.y + e->rect.h / 2};
            return !SDL_PointInFRect(&centre, &panel->rect);
        };
        // A panel with no reachable button inside it does not confine the choice; the next one
        // down is tried.
        if (std::ranges::all_of(reachable, outside)) continue;
        std::erase_if(reachable, outside);
        break;
    }
    std::ranges::stable_sort(reachable, {}, [&](const PlacedElement* e) { return layout_.Order(e->entry); });
    return reachable;
}

void ButtonFocus::Step(int steps, const std::vector<PlacedElement>& placed) {
    std::vector<const PlacedElement*> reachable = Reachable(placed);
    if (reachable.empty()) return Clear();
    auto at = std::ranges::find_if(reachable, [&](const PlacedElement* e) { return ButtonOf(*e)->serial() == serial_; });
    int count = int(reachable.size());
    // An index past either end is wrapped below: with 3 buttons, one step back from 0 gives -1,
    // and ((-1 % 3) + 3) % 3 = 2, the last.
    int index = at != reachable.end() ? int(at - reachable.begin()) + steps : steps > 0 ? 0 : count - 1;
    serial_ = ButtonOf(*reachable[size_t(((index % count) + count) % count)])->serial();
}

const GameObject* ButtonFocus::Shown(const Engine& engine) const {
    const Button* button = ShownComponent<Button>(engine, serial_);
    return button ? button->gameObject() : nullptr;
}

GameObject* ButtonFocus::Chosen(const std::vector<PlacedElement>& placed) const {
    if (!serial_) return nullptr;
    for (const PlacedElement* e : Reachable(placed))
        if (ButtonOf(*e)->serial() == serial_) return e->object;
    return nullptr;
}

}  // namespace brenko
