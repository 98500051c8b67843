#pragma once

#include <string>
#include <vector>

#include "frontend/ScreenLayout.h"

namespace brenko {

class GameObject;
class Painter;

// Draws the placed UI elements: panels, buttons with their labels, lock
// marks and highlights (told by their names, as the layout's marks list
// them), texts, sliders, input fields and images.
class UiView {
public:
    explicit UiView(const Layout& layout) : layout_(layout) {}

    // `focused` is the input field that takes typed text, or the button a
    // pad has chosen, if any: it is drawn with a ring.
    void Draw(Painter& painter, const std::vector<PlacedElement>& placed, SDL_Point window,
              const GameObject* focused) const;

    // The label of a button without a text of its own: the layout's label,
    // else its name in words ("SettingsBackButton" reads "Settings Back").
    static std::string LabelOf(const PlacedElement& element);
    static std::string Words(const std::string& name);

private:
    void DrawButton(Painter& painter, const PlacedElement& e, float scale, bool focused) const;
    void DrawText(Painter& painter, const PlacedElement& e, float scale) const;
    void DrawSlider(Painter& painter, const PlacedElement& e, float scale) const;
    void DrawInputField(Painter& painter, const PlacedElement& e, float scale, bool focused) const;

    const Layout& layout_;
};

}  // namespace brenko
