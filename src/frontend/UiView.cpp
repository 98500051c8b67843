/*
 * Paints the placed UI elements in the order of the list, so later ones cover earlier ones. For
 * each element Draw lays down the overlay or panel, then the image's tint, then one widget, and
 * the element's own text last. What a button shows besides its face depends on its shown children,
 * whose names are matched against the layout's marks for lock, highlight, result, money and badge.
 * Nothing is kept between frames: sizes follow the window's scale and the colours fade with the
 * element's alpha.
 */
#include "frontend/UiView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frontend/Colour.h"
#include "frontend/Painter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace brenko {

namespace {

// Opaque wherever the look allows: the software renderer blends pixel by pixel.
const Colour kPanel{22, 30, 48};
const Colour kButton{40, 110, 210};
const Colour kButtonOff{80, 86, 100};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

using Patterns = std::vector<std::string>;

// Looks at direct children only, while the two searches below go down the whole shown subtree.
bool HasShownChild(const GameObject& o, const Patterns& names) {
    for (const GameObject* child : o.children())
        if (child->activeInHierarchy() && Layout::Marks::Any(names, child->name)) return true;
    return false;
}

// Having a Text component is what counts, not its words: a shown child with an empty text also
// keeps the button from drawing its own label.
bool HasShownText(const GameObject& o) {
    for (const GameObject* child : o.children())
        if (child->activeInHierarchy() && (child->GetComponent<Text>() || HasShownText(*child))) return true;
    return false;
}

// A price tag shown somewhere inside the element (under its lock marker).
bool HasShownPrice(const GameObject& o, const Patterns& money) {
    for (const GameObject* child : o.children())
        if (child->activeInHierarchy() &&
            ((child->GetComponent<Text>() && Layout::Marks::Any(money, child->name)) || HasShownPrice(*child, money)))
            return true;
    return false;
}

// The height decides until the cap: at scale 1 a button 40 high gets 18 pixels, one 80 high gets
// 26 instead of 36.
int TextPixels(const SDL_FRect& r, float scale) { return int(std::min(r.h * 0.45f, 26 * scale)); }
// Texts of their own (titles, captions) may be larger than a button's label.
int HeadingPixels(const SDL_FRect& r, float scale) { return int(std::min(r.h * 0.45f, 60 * scale)); }

// A padlock in the element's top right corner.
void LockMark(Painter& painter, const SDL_FRect& r, float scale) {
    // The order builds the shape: a dark block for the shackle, a light hole in it, then the body,
    // which starts at 0.45 of the size and so covers the hole's lower end at 0.5.
    float s = 18 * scale, x = r.x + r.w - s - 4 * scale, y = r.y + 4 * scale;
    painter.Fill({x + s * 0.2f, y, s * 0.6f, s * 0.5f}, {30, 30, 30});
    painter.Fill({x + s * 0.35f, y + s * 0.15f, s * 0.3f, s * 0.35f}, {200, 200, 200});
    painter.Fill({x, y + s * 0.45f, s, s * 0.55f}, {30, 30, 30});
}

}  // namespace

// Makes a readable label from an object's name: "PlayButton" reads "Play". An ending is cut only
// when something is left before it, so an object named just "Button" keeps its name.
std::string UiView::Words(const std::string& name) {
    std::string base = name;
    for (const char* end : {"Button", "Btn", "btn"})
        if (EndsWith(base, end) && base.size() > std::string(end).size()) base.resize(base.size() - std::string(end).size());
    // "AvatarButton2" reads "Avatar 2".
    if (size_t at = base.find("Button"); at != std::string::npos && at > 0) base.erase(at, 6);
    std::string words;
    for (size_t i = 0; i < base.size(); ++i) {
        char c = base[i], before = i ? base[i - 1] : ' ';
        // A space goes in only where the kind of character changes, so capitals in a row stay
        // together: "MyHUD2" reads "My HUD 2". The casts matter because the cctype functions are
        // undefined for negative char values.
        bool upperAfterLower = std::isupper(static_cast<unsigned char>(c)) &&
                               (std::islower(static_cast<unsigned char>(before)) || std::isdigit(static_cast<unsigned char>(before)));
        bool digitAfterLetter = std::isdigit(static_cast<unsigned char>(c)) && std::isalpha(static_cast<unsigned char>(before));
        if (i && (upperAfterLower || digitAfterLetter)) words += ' ';
        words += c == '_' ? ' ' : c;
    }
    return words;
}

std::string UiView::LabelOf(const PlacedElement& e) {
    if (e.entry && e.entry->label) return *e.entry->label;
    return Words(e.object->name);
}

void UiView::Draw(Painter& painter, const std::vector<PlacedElement>& placed, SDL_Point window,
                  const GameObject* focused) const {
    float scale = Layout::Scale(window);
    for (const PlacedElement& e : placed) {
        const GameObject& o = *e.object;
        if (e.style == Layout::Style::Overlay) painter.Fill(e.rect, Colour{8, 10, 18, 235}.WithAlpha(e.alpha));
        if (e.style == Layout::Style::Panel) {
            painter.Fill(e.rect, kPanel.WithAlpha(e.alpha));
            painter.Outline(e.rect, kPanelEdge.WithAlpha(e.alpha), std::max(1.0f, 2 * scale));
            if (e.entry && e.entry->label)
                painter.Text(*e.entry->label, {e.rect.x, e.rect.y + 8 * scale, e.rect.w, ScreenLayout::kTitleHeight * scale},
                             kGold.WithAlpha(e.alpha), int(30 * scale));
        }
        if (const Image* image = o.GetComponent<Image>(); image && image->enabled())
            painter.Fill(e.rect, Colour::FromName(o.name).WithAlpha(e.alpha * 0.8f));
        // The first widget found is the one drawn, but the text check stands outside the chain: a
        // button with a Text of its own gets its face first and the words on top.
        if (o.GetComponent<Button>()) DrawButton(painter, e, scale, &o == focused);
        else if (o.GetComponent<Slider>()) DrawSlider(painter, e, scale);
        else if (o.GetComponent<InputField>()) DrawInputField(painter, e, scale, &o == focused);
        if (o.GetComponent<Text>()) DrawText(painter, e, scale);
    }
}

// Later strokes must stay on top, so the face comes first and the marks follow. The caller has
// checked that the Button is there.
void UiView::DrawButton(Painter& painter, const PlacedElement& e, float scale, bool focused) const {
    const GameObject& o = *e.object;
    const Button& button = *o.GetComponent<Button>();
    bool live = button.Clickable();
    Colour face = (live ? kButton : kButtonOff).WithAlpha(e.alpha);
    // The shadow shows only along the right and bottom edges.
    Colour shadow{0, 0, 0, uint8_t(90 * e.alpha)};
    // The right strip starts where the bottom one ends, so the two translucent strips do not
    // overlap and darken the corner twice.
    painter.Fill({e.rect.x + e.rect.w, e.rect.y + 4 * scale, 3 * scale, e.rect.h}, shadow);
    painter.Fill({e.rect.x + 3 * scale, e.rect.y + e.rect.h, e.rect.w - 3 * scale, 4 * scale}, shadow);
    painter.Fill(e.rect, face);
    Colour sheen{255, 255, 255, 28};
    // On an opaque face the sheen is mixed into the colour beforehand and filled opaque, which
    // spares the blending; a fading face has to blend it.
    painter.Fill({e.rect.x, e.rect.y, e.rect.w, e.rect.h * 0.45f},
                 face.a == 255 ? face.Under(sheen) : sheen.WithAlpha(e.alpha));
    const Layout::Marks& marks = layout_.marks();
    if (HasShownChild(o, marks.highlight))
        painter.Outline(e.rect, kGold.WithAlpha(e.alpha), std::max(2.0f, 4 * scale));
    // The button's own label is a fallback for when neither it nor a shown descendant has a Text;
    // otherwise two sets of words would lie on each other.
    if (!o.GetComponent<Text>() && !HasShownText(o))
        painter.Text(LabelOf(e), {e.rect.x + 6 * scale, e.rect.y, e.rect.w - 12 * scale, e.rect.h},
                     (live ? kTextWhite : Colour{190, 190, 195}).WithAlpha(e.alpha), TextPixels(e.rect, scale));
    if (HasShownChild(o, marks.lock)) LockMark(painter, e.rect, scale);
    if (focused) {
        float gap = 5 * scale;
        painter.Outline({e.rect.x - gap, e.rect.y - gap, e.rect.w + 2 * gap, e.rect.h + 2 * gap}, kFocusRing,
                        std::max(3.0f, 4 * scale));
    }
    // Same rectangle and thickness as the highlight, and drawn later, so at full alpha the green
    // replaces the gold. The focus ring lies further out and stays visible.
    if (HasShownChild(o, marks.result))
        painter.Outline(e.rect, Colour{60, 220, 90}.WithAlpha(e.alpha), std::max(2.0f, 4 * scale));
}

// Starts from the whole box and narrows r step by step, so the order of the steps matters: each
// one works on what the last one left.
void UiView::DrawText(Painter& painter, const PlacedElement& e, float scale) const {
    const std::string& text = e.object->GetComponent<Text>()->text;
    if (text.empty()) return;
    SDL_FRect r = e.insideButton ? e.rect : e.textArea;
    int pixels = e.insideButton ? TextPixels(r, scale) : HeadingPixels(r, scale);
    // Inside a button a price tag takes the lower part and the name above it.
    const GameObject* button = e.object->parent();
    const Layout::Marks& marks = layout_.marks();
    bool money = Layout::Marks::Any(marks.money, e.object->name);
    bool price = e.insideButton && money;
    if (price) {
        // In a button of 200 by 100 the price gets a box of 140 by 44, starting 30 in and 52 down,
        // with text 27 pixels high.
        r = {r.x + r.w * 0.15f, r.y + r.h * 0.52f, r.w * 0.7f, r.h * 0.44f};
        painter.Fill(r, Colour{0, 0, 0, 110}.WithAlpha(e.alpha));
        pixels = int(r.h * 0.62f);
    } else if (e.insideButton && button && HasShownPrice(*button, marks.money)) {
        r = {r.x, r.y, r.w, r.h * 0.55f};
        pixels = int(r.h * 0.6f);
    }
    // A badge inside a button sits small in its corner.
    if (e.insideButton && Layout::Marks::Any(marks.badge, e.object->name)) {
        // Cut from r as it stands: in a box 100 high the badge is 40 high, but 22 if a price has
        // already cut the box to 55.
        float w = r.w * 0.3f, h = r.h * 0.4f;
        r = {r.x + r.w - w, r.y, w, h};
        painter.Fill(r, Colour{240, 180, 30}.WithAlpha(e.alpha));
        pixels = int(h * 0.7f);
    }
    // Balances and prices carry a coin.
    if (money && r.w > r.h) {
        // With a box 50 high at scale 1, d is 30 and the words start 48 in, to the right of the
        // coin. Boxes no wider than high get no coin, which would leave little room for words.
        float d = std::min(r.h * 0.6f, 34 * scale);
        painter.Disc({r.x + d, r.y + r.h / 2}, d / 2, Colour{240, 190, 40}.WithAlpha(e.alpha));
        painter.Disc({r.x + d, r.y + r.h / 2}, d / 3, Colour{255, 220, 90}.WithAlpha(e.alpha));
        r = {r.x + d * 1.6f, r.y, r.w - d * 1.6f, r.h};
    }
    // A text of its own keeps off its box's edges.
    if (!e.insideButton) r = {r.x + r.w * 0.06f, r.y, r.w * 0.88f, r.h};
    Colour colour = kTextWhite.WithAlpha(e.alpha);
    if (!e.insideButton) {
        // The dark copy, set off down and right, must come before the light one to serve as its
        // shadow.
        painter.Wrapped(text, {r.x + 2 * scale, r.y + 2 * scale, r.w, r.h}, Colour{0, 0, 0, 160}.WithAlpha(e.alpha), pixels);
        painter.Wrapped(text, r, colour, pixels);
        return;
    }
    painter.Text(text, {r.x + 2 * scale, r.y + 2 * scale, r.w, r.h}, Colour{0, 0, 0, 160}.WithAlpha(e.alpha), pixels);
    painter.Text(text, r, colour, pixels);
}

void UiView::DrawSlider(Painter& painter, const PlacedElement& e, float scale) const {
    const Slider& slider = *e.object->GetComponent<Slider>();
    float span = slider.maxValue - slider.minValue;
    // An empty or reversed range puts the knob at the start instead of dividing by zero; a value
    // outside the range stops at the track's end.
    float t = span > 0 ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 0;
    float mid = e.rect.y + e.rect.h / 2, track = 8 * scale;
    painter.Fill({e.rect.x, mid - track / 2, e.rect.w, track}, Colour{60, 60, 70}.WithAlpha(e.alpha));
    painter.Fill({e.rect.x, mid - track / 2, e.rect.w * t, track}, kButton.WithAlpha(e.alpha));
    painter.Disc({e.rect.x + e.rect.w * t, mid}, std::min(e.rect.h / 2, 14 * scale), kTextWhite.WithAlpha(e.alpha));
    // Its label above the track's start, its value in per cent above its end.
    if (!e.entry || !e.entry->label) return;
    // This strip lies above the element's own rectangle, so the layout has to leave about 26 units
    // free there.
    SDL_FRect above{e.rect.x, e.rect.y - 26 * scale, e.rect.w, 24 * scale};
    painter.Text(*e.entry->label, above, kTextWhite.WithAlpha(e.alpha), int(20 * scale), Painter::Align::Left);
    // The figure is the knob's share of the track, not the raw value: 30 on a range from 20 to 60
    // shows as 25 %.
    painter.Text(std::to_string(int(std::lround(t * 100))) + " %", above, kTextWhite.WithAlpha(e.alpha),
                 int(20 * scale), Painter::Align::Right);
}

void UiView::DrawInputField(Painter& painter, const PlacedElement& e, float scale, bool focused) const {
    const std::string& text = e.object->GetComponent<InputField>()->text;
    painter.Fill(e.rect, Colour{250, 250, 250}.WithAlpha(e.alpha));
    painter.Outline(e.rect, (focused ? kGold : Colour{120, 120, 130}).WithAlpha(e.alpha), std::max(2.0f, 3 * scale));
    SDL_FRect inner{e.rect.x + 10 * scale, e.rect.y, e.rect.w - 20 * scale, e.rect.h};
    bool empty = text.empty();
    // The caret is added only after typed text; an empty field keeps its hint when focused, and
    // the gold edge alone shows the focus.
    painter.Text(empty ? "Type your name" : text + (focused ? "|" : ""), inner,
                 (empty ? Colour{150, 150, 155} : Colour{20, 20, 30}).WithAlpha(e.alpha), TextPixels(e.rect, scale),
                 Painter::Align::Left);
}

}  // namespace brenko
