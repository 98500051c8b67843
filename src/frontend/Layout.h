#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

namespace brenko {

class Content;

// Where the UI elements sit on screen, as the designer lays them out in
// content/layout.json: per object name (a `*` matches any run of
// characters), an anchor on the screen, an offset and a size in the
// reference resolution (1280x720, a phone held sideways), an optional label,
// a style and a key that clicks the button. The window scales the reference frame uniformly and keeps the
// anchors on its own edges.
class Layout {
public:
    enum class Style { Plain, Panel, Overlay };

    struct Entry {
        std::string name;
        std::optional<SDL_FPoint> anchor;  // 0..1 across and down the screen
        SDL_FPoint pos{0, 0};
        SDL_FPoint size{0, 0};
        std::optional<std::string> label;
        Style style = Style::Plain;
        // A key that clicks the button too: "escape", or "pad b" for a
        // gamepad's B button.
        std::optional<std::string> key;
        // The element is not drawn while the element of this name is (an
        // in-play button that a panel's own button stands for).
        std::optional<std::string> hiddenWhile;

        // An entry that places its element.
        static Entry At(std::string name, SDL_FPoint anchor, SDL_FPoint pos, SDL_FPoint size) {
            Entry e;
            e.name = std::move(name);
            e.anchor = anchor;
            e.pos = pos;
            e.size = size;
            return e;
        }

        bool placed() const { return anchor.has_value(); }
        // Whether the entry is for this object name.
        bool Names(const std::string& objectName) const;
    };

    // What the children of a button show by their names (`*` patterns):
    // a lock, a highlight (the chosen option), a result mark, a badge in
    // the corner; and which texts are money (a coin beside them).
    struct Marks {
        std::vector<std::string> lock, highlight, result, badge, money;

        static bool Any(const std::vector<std::string>& patterns, const std::string& name);
    };

    // A piece of the heads-up display, drawn at its place while the object
    // it goes with (`place.name`: a canvas) is shown and switched on.
    struct HudItem {
        enum Show { Speed, Health, Coins, Minimap, Objective, Wheel, Steer, Tilt, Pedals, Stick, FreeArea, ViewSwitch };
        Show show;
        Entry place;
        std::string pref;  // Coins: the stored setting that holds the balance
    };
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    // content/layout.json; throws ContentError naming the file and entry.
    static Layout Load();
    static Layout Read(const Content& file);
    static Layout FromEntries(std::vector<Entry> entries, Marks marks = {}) {
        return Layout(std::move(entries), std::move(marks));
    }
    const std::vector<HudItem>& hud() const { return hud_; }
    // The first HUD item that shows this, if any.
    const HudItem* HudFor(HudItem::Show show) const;
    // Moved, never copied: the lookups it keeps point into its own entries.
    Layout(Layout&&) = default;
    Layout& operator=(Layout&&) = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Whether a name fits a pattern in which `*` matches any run of characters.
    static bool Fits(const std::string& pattern, const std::string& name);
    // The entry of an object name: an exact name first, else the first
    // pattern that matches.
    const Entry* Find(const std::string& objectName) const;
    const Marks& marks() const { return marks_; }
    // Where the entry stands in the file's order (after all of them: none).
    size_t Order(const Entry* entry) const;
    // The entries a key clicks, in the order the file lists them.
    std::vector<const Entry*> ForKey(const std::string& key) const;
    // The entry's rectangle in a window of this size.
    static SDL_FRect Place(const Entry& entry, SDL_Point window);
    // Reference units to pixels in a window of this size.
    static float Scale(SDL_Point window);

private:
    Layout(std::vector<Entry> entries, Marks marks);
    const Entry* Match(const std::string& objectName) const;

    std::vector<Entry> entries_;      // as the file lists them
    std::vector<size_t> byMatch_;     // the order Find tries them
    Marks marks_;
    std::vector<HudItem> hud_;
    mutable std::unordered_map<std::string, const Entry*> found_;  // by object name, as Find answered
};

}  // namespace brenko
