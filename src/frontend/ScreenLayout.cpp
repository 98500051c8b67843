/*
 * Works out where the UI elements go on screen and which of them a pointer hits. Visit walks the
 * object tree and lists elements parents first, Resolve gives each a rectangle, and Place then
 * drops hidden ones, narrows some text areas and moves overlays to the end. Elements refer to
 * their container by index into that list, and since a container precedes its contents, single
 * forward passes are enough. The final order runs from bottom to top, which Hit relies on when it
 * searches backwards.
 */
#include "frontend/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {

// Fallback stacks, in reference units.
constexpr float kStackItemHeight = 52;
constexpr float kStackGap = 10;
constexpr float kStackMaxWidth = 380;
constexpr float kStackMargin = 16;

// Stands for the whole window where a container's index is expected.
constexpr int kScreen = -1;

// Visit stops at such an object, so its children are not laid out either.
bool IsWorldObject(const GameObject& o) {
    return o.GetComponent<Collider>() || o.GetComponent<Rigidbody>() || o.GetComponent<CarController>();
}

}  // namespace

// One element on its way to a rectangle: placed by its entry, stacked in
// the context element (`stackIndex` of `stackCount`), or filling it.
struct ScreenLayout::Pending {
    // Listed takes the rectangle from the layout entry, Stacked shares columns with its siblings
    // in the context, and Fill takes the context's whole rectangle.
    enum Mode { Listed, Stacked, Fill } mode;
    PlacedElement element;
    int context = kScreen;
    int stackIndex = 0;
    int stackCount = 0;
};

bool ScreenLayout::IsElement(const GameObject& o) {
    return o.GetComponent<Button>() || o.GetComponent<Text>() || o.GetComponent<Slider>() ||
           o.GetComponent<InputField>() || o.GetComponent<EventTrigger>() || o.GetComponent<Image>();
}

std::vector<PlacedElement> ScreenLayout::Place(const Engine& engine, SDL_Point window) const {
    std::vector<Pending> pending;
    for (GameObject* object : engine.objects())
        if (!object->parent() && object->activeInHierarchy() && !object->destroyed())
            Visit(*object, kScreen, -1, 1, pending);
    // Rectangles must be settled before the texts are narrowed, because that step compares a
    // button's position with its parent's.
    Resolve(pending, window);
    // Overlays (a loading screen) and what they hold cover everything
    // else, whatever panel was shown before them.
    std::vector<bool> overlaid(pending.size()), hidden = Hidden(pending);
    KeepTextsAboveTheirButtons(pending, hidden, Layout::Scale(window));
    // A context's index is lower than its content's, so its flag is already final when read here.
    for (size_t i = 0; i < pending.size(); ++i)
        overlaid[i] = pending[i].element.style == Layout::Style::Overlay ||
                      (pending[i].context != kScreen && overlaid[size_t(pending[i].context)]);
    std::vector<PlacedElement> placed;
    placed.reserve(pending.size());
    // Two passes put overlays after everything else while keeping tree order within both groups.
    for (bool over : {false, true})
        for (size_t i = 0; i < pending.size(); ++i)
            if (overlaid[i] == over && !hidden[i]) placed.push_back(pending[i].element);
    return placed;
}

// The elements whose entry hides them while another shown element is
// drawn, and what they hold.
std::vector<bool> ScreenLayout::Hidden(const std::vector<Pending>& pending) {
    std::set<std::string> shown;
    for (const Pending& p : pending) shown.insert(p.element.object->name);
    std::vector<bool> hidden(pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        const Layout::Entry* entry = pending[i].element.entry;
        hidden[i] = (entry && entry->hiddenWhile && shown.count(*entry->hiddenWhile)) ||
                    (pending[i].context != kScreen && hidden[size_t(pending[i].context)]);
    }
    return hidden;
}

// A text of its own over a shown button of its own in its lower half (a
// pop-up's words and its OK) keeps to the part above the button, a gap
// clear of it and of the top edge.
void ScreenLayout::KeepTextsAboveTheirButtons(std::vector<Pending>& pending, const std::vector<bool>& hidden,
                                              float scale) {
    constexpr float kGapUnits = 8;
    std::unordered_map<const GameObject*, size_t> at;
    for (size_t i = 0; i < pending.size(); ++i) {
        // By default a text may use its element's full rectangle; only the loop below narrows it.
        pending[i].element.textArea = pending[i].element.rect;
        at.emplace(pending[i].element.object, i);
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        const PlacedElement& button = pending[i].element;
        if (hidden[i] || button.insideButton || !button.object->GetComponent<Button>()) continue;
        auto owner = at.find(button.object->parent());
        // Only the button's direct parent is considered, and only if it was emitted as an element
        // itself.
        if (owner == at.end()) continue;
        PlacedElement& text = pending[owner->second].element;
        if (text.insideButton || !text.object->GetComponent<Text>()) continue;
        SDL_FRect& area = text.textArea;
        float gap = kGapUnits * scale, bottom = button.rect.y - gap;
        // At scale 1, take a text from y 100 to 300 and a button at 240. The button is below the
        // middle at 200 and bottom is 232, so the area becomes 108 to 232.
        if (button.rect.y < area.y + area.h / 2 || bottom >= area.y + area.h) continue;
        // As clear of the top edge as of the button.
        area.y = std::min(area.y + gap, bottom);
        // The min above keeps area.y from passing bottom, so the height cannot be negative.
        area.h = bottom - area.y;
    }
}

// Emits the object (when it is an element or has an entry of its own) and
// its shown children; returns whether anything was emitted.
bool ScreenLayout::Visit(GameObject& object, int context, int button, float alpha, std::vector<Pending>& out) const {
    if (!object.activeInHierarchy() || IsWorldObject(object)) return false;
    if (auto canvas = object.GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. The parameter is a copy, so
    // siblings are unaffected.
    if (auto group = object.GetComponent<CanvasGroup>()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);

    const Layout::Entry* entry = layout_.Find(object.name);
    bool listed = entry && entry->placed();
    bool emits = IsElement(object) || (entry && entry->style != Layout::Style::Plain) || listed;
    size_t before = out.size();
    // An object that emits nothing passes its own context on, so its children join the nearest
    // emitted ancestor.
    int self = context;
    if (emits) {
        Pending p{Pending::Stacked, {&object, {}, alpha, entry ? entry->style : Layout::Style::Plain, entry, false}};
        // The first match wins: a placed entry beats being inside a button, which beats a drag
        // surface filling its context; the rest are stacked.
        if (listed) p.mode = Pending::Listed;
        else if (button >= 0) p.mode = Pending::Fill, p.context = button, p.element.insideButton = true;
        else if (object.GetComponent<EventTrigger>()) p.mode = Pending::Fill, p.context = context;
        else p.context = context;
        // An index rather than a pointer, because `out` may reallocate as children are added.
        self = int(out.size());
        out.push_back(p);
        // Set only after this element's own mode is chosen, so a button does not count as inside
        // itself but its children do.
        if (object.GetComponent<Button>()) button = self;
    }
    for (GameObject* child : object.children()) Visit(*child, self, button, alpha, out);
    return out.size() > before;
}

void ScreenLayout::Resolve(std::vector<Pending>& pending, SDL_Point window) const {
    // Slot 0 counts the screen's stack, since slot() shifts contexts up by one. Counting is a pass
    // of its own because column sizes depend on the full count.
    std::vector<int> counts(pending.size() + 1, 0);
    auto slot = [](int context) { return size_t(context + 1); };
    for (Pending& p : pending)
        if (p.mode == Pending::Stacked) p.stackIndex = counts[slot(p.context)]++;
    float s = Layout::Scale(window);
    SDL_FRect screen{0, 0, float(window.x), float(window.y)};
    for (Pending& p : pending) {
        SDL_FRect around = p.context == kScreen ? screen : pending[size_t(p.context)].element.rect;
        if (p.context != kScreen && p.mode == Pending::Stacked) {
            const PlacedElement& owner = pending[size_t(p.context)].element;
            // A labelled panel keeps its title strip free: stacked items share only the height
            // below it.
            if (owner.style == Layout::Style::Panel && owner.entry && owner.entry->label)
                around = {around.x, around.y + kTitleHeight * s, around.w, around.h - kTitleHeight * s};
        }
        if (p.mode == Pending::Listed) {
            p.element.rect = Layout::Place(*p.element.entry, window);
        } else if (p.mode == Pending::Fill) {
            p.element.rect = around;
        } else {
            // A column centred in the context; more columns when it runs out of height.
            int count = counts[slot(p.context)];
            float itemH = kStackItemHeight * s, gap = kStackGap * s, margin = kStackMargin * s;
            // At scale 1, a context 600 by 300 has room for (300 - 32 + 10) / 62 = 4 rows. Six
            // items then need 2 columns of min(380, 568 / 2 - 10) = 274, and the item with index 5
            // lands in column 1, row 1. The max keeps at least one row in a very low context, so
            // the divisions below hold.
            int rows = std::max(1, int((around.h - 2 * margin + gap) / (itemH + gap)));
            int columns = (count + rows - 1) / rows;
            rows = std::min(rows, count);
            float columnW = std::min(kStackMaxWidth * s, (around.w - 2 * margin) / float(columns) - gap);
            float totalW = float(columns) * (columnW + gap) - gap, totalH = float(rows) * (itemH + gap) - gap;
            int column = p.stackIndex / rows, row = p.stackIndex % rows;
            p.element.rect = {around.x + (around.w - totalW) / 2 + float(column) * (columnW + gap),
                              around.y + (around.h - totalH) / 2 + float(row) * (itemH + gap), columnW, itemH};
        }
    }
}

const PlacedElement* ScreenLayout::Hit(const std::vector<PlacedElement>& placed, SDL_FPoint point) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const PlacedElement& e = *it;
        // Contents of a button are passed over, so a press on its label finds the button itself.
        if (e.insideButton || !SDL_PointInFRect(&point, &e.rect)) continue;
        const GameObject& o = *e.object;
        bool takesPointer = o.GetComponent<Button>() || o.GetComponent<Slider>() || o.GetComponent<InputField>() ||
                            o.GetComponent<EventTrigger>();
        // A styled element stops the search even when it takes no pointer, shielding what lies
        // beneath it; plain texts and images let the press through.
        if (takesPointer || e.style != Layout::Style::Plain) return &e;
    }
    return nullptr;
}

}  // namespace brenko
