/*
 * Reads the screen layout from JSON, answers which entry belongs to an object name, and turns an
 * entry into a pixel rectangle. Read checks each entry and hands the list to the constructor,
 * which works out the order in which patterns are tried. Find then matches a name in that order
 * and remembers the answer as a pointer into the entry list, so that list must not change once the
 * layout is built.
 */
#include "frontend/Layout.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>

#include "content/Content.h"

namespace brenko {

namespace {

// Each name becomes a fraction of the width and height, with y growing downwards: "bottom" is
// (0.5, 1), the middle of the lower edge.
SDL_FPoint ReadAnchor(const ContentEntry& entry) {
    return entry.Choice<SDL_FPoint>("anchor", {{"topleft", {0, 0}},
                                               {"top", {0.5f, 0}},
                                               {"topright", {1, 0}},
                                               {"left", {0, 0.5f}},
                                               {"center", {0.5f, 0.5f}},
                                               {"right", {1, 0.5f}},
                                               {"bottomleft", {0, 1}},
                                               {"bottom", {0.5f, 1}},
                                               {"bottomright", {1, 1}}});
}

Layout::Style ReadStyle(const ContentEntry& entry) {
    using S = Layout::Style;
    if (!entry.Has("style")) return S::Plain;
    return entry.Choice<S>("style", {{"plain", S::Plain}, {"panel", S::Panel}, {"overlay", S::Overlay}});
}

// An entry either places its element (anchor, pos and size together) or
// only names its label or style.
Layout::Entry ReadEntry(const ContentEntry& entry) {
    Layout::Entry e;
    e.name = entry.String("name");
    if (e.name.empty()) entry.Fail("name: must not be empty");
    e.style = ReadStyle(entry);
    if (entry.Has("label")) e.label = entry.String("label");
    if (entry.Has("key")) {
        e.key = entry.String("key");
        if (*e.key != "escape" && *e.key != "pad b") entry.Fail("key \"" + *e.key + "\": expected escape or pad b");
    }
    if (entry.Has("hiddenWhile")) e.hiddenWhile = entry.String("hiddenWhile");
    // Any one of the three makes this a placing entry, and the others are then read as well. With
    // none of them the anchor stays empty, which is what placed() tests.
    bool places = entry.Has("anchor") || entry.Has("pos") || entry.Has("size");
    if (!places) return e;
    e.anchor = ReadAnchor(entry);
    ContentEntry pos = entry["pos"], size = entry["size"];
    e.pos = {float(pos.Number("x")), float(pos.Number("y"))};
    e.size = {float(size.Number("w")), float(size.Number("h"))};
    if (e.size.x <= 0 || e.size.y <= 0) size.Fail("w and h must be above 0");
    return e;
}

// `*` matches any run of characters. The pieces between the stars must
// appear in order; taking each piece at its first place after the previous
// one never loses a match, so one pass over the name decides, however many
// stars the pattern has.
bool Matches(std::string_view pattern, std::string_view name) {
    size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    size_t last = pattern.rfind('*');
    std::string_view head = pattern.substr(0, star), tail = pattern.substr(last + 1);
    // The length test keeps head and tail from sharing characters: "ab*ba" must not fit "aba",
    // although that name starts with "ab" and ends with "ba".
    if (name.size() < head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return false;
    std::string_view rest = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Handles only the pieces between the first and last star. For "a*b*c" and "axbyc" the rest is
    // "xby"; "b" is found at 1 and "y" remains, so the name fits. As `from` is before the last
    // star, the search for the next star always succeeds. Neighbouring stars give an empty piece,
    // which matches at once.
    for (size_t from = star + 1; from < last;) {
        size_t next = pattern.find('*', from);
        std::string_view piece = pattern.substr(from, next - from);
        size_t at = rest.find(piece);
        if (at == std::string_view::npos) return false;
        rest.remove_prefix(at + piece.size());
        from = next + 1;
    }
    return true;
}

std::vector<std::string> ReadPatterns(const ContentEntry& marks, const std::string& key) {
    std::vector<std::string> patterns;
    for (const ContentEntry& pattern : marks.List(key)) patterns.push_back(pattern.String("name"));
    return patterns;
}

Layout::Marks ReadMarks(const ContentEntry& marks) {
    // The values are given by position, so this order must stay that of the fields in Marks.
    return {ReadPatterns(marks, "lock"), ReadPatterns(marks, "highlight"), ReadPatterns(marks, "result"),
            ReadPatterns(marks, "badge"), ReadPatterns(marks, "money")};
}

Layout::HudItem ReadHudItem(const ContentEntry& entry) {
    using H = Layout::HudItem;
    H::Show show = entry.Choice<H::Show>("show", {{"speed", H::Speed},
                                                 {"health", H::Health},
                                                 {"coins", H::Coins},
                                                 {"minimap", H::Minimap},
                                                 {"objective", H::Objective},
                                                 {"wheel", H::Wheel},
                                                 {"steer", H::Steer},
                                                 {"tilt", H::Tilt},
                                                 {"pedals", H::Pedals},
                                                 {"stick", H::Stick},
                                                 {"freeArea", H::FreeArea},
                                                 {"viewSwitch", H::ViewSwitch}});
    H item{show, ReadEntry(entry), ""};
    if (!item.place.placed()) entry.Fail("anchor: a HUD item needs its place (anchor, pos and size)");
    // Only the coin display reads a stored balance; for the other items `pref` stays empty.
    if (item.show == H::Coins) item.pref = entry.String("pref");
    return item;
}

}  // namespace

bool Layout::Marks::Any(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& pattern : patterns)
        if (Fits(pattern, name)) return true;
    return false;
}

Layout Layout::Load() { return Content::Load("layout.json").ReadAll(Read); }

Layout Layout::Read(const Content& file) {
    std::vector<Entry> entries;
    std::set<std::string> seen;
    for (const ContentEntry& entry : file.root()["layout"].List("elements")) {
        Entry e = ReadEntry(entry);
        // Only identical names clash. A pattern and a name it fits may both be listed, and
        // byMatch_ settles which one applies. The set keeps its own copy of the name, so the entry
        // can be moved afterwards.
        if (!seen.insert(e.name).second) entry.Fail("name \"" + e.name + "\" is listed twice");
        entries.push_back(std::move(e));
    }
    Layout layout(std::move(entries), ReadMarks(file.root()["layout"]["marks"]));
    // HUD items live in their own list, so Find, ForKey and Order do not cover their places.
    for (const ContentEntry& entry : file.root()["layout"].List("hud")) layout.hud_.push_back(ReadHudItem(entry));
    return layout;
}

const Layout::HudItem* Layout::HudFor(HudItem::Show show) const {
    for (const HudItem& item : hud_)
        if (item.show == show) return &item;
    return nullptr;
}

// Exact names are found first, then the patterns with the most letters of
// their own: "Instruction*CloseButton" before "Instruction*".
Layout::Layout(std::vector<Entry> entries, Marks marks) : entries_(std::move(entries)), marks_(std::move(marks)) {
    // A name without a star gets the highest rank. A pattern ranks by its full length, stars
    // included: "Instruction*CloseButton" has 23 characters and "Instruction*" 12, so the first is
    // tried earlier.
    auto specificity = [this](size_t i) {
        const std::string& name = entries_[i].name;
        return name.find('*') != std::string::npos ? int(name.size()) : std::numeric_limits<int>::max();
    };
    for (size_t i = 0; i < entries_.size(); ++i) byMatch_.push_back(i);
    // The sort is stable, so among patterns of equal length the one listed first in the file wins.
    // Indices are sorted rather than the entries, which keep the file's order for ForKey and
    // Order.
    std::stable_sort(byMatch_.begin(), byMatch_.end(),
                     [&](size_t a, size_t b) { return specificity(a) > specificity(b); });
}

bool Layout::Fits(const std::string& pattern, const std::string& name) { return Matches(pattern, name); }

bool Layout::Entry::Names(const std::string& objectName) const { return Fits(name, objectName); }

size_t Layout::Order(const Entry* entry) const {
    // The position comes from pointer subtraction, so the entry must be one of this layout's own,
    // as Find and ForKey return them; a copy or a HUD item's place will not do. Null gives the
    // entry count, which sorts after every real entry.
    return entry ? size_t(entry - entries_.data()) : entries_.size();
}

std::vector<const Layout::Entry*> Layout::ForKey(const std::string& key) const {
    std::vector<const Entry*> found;
    for (const Entry& e : entries_)
        if (e.key == key) found.push_back(&e);
    return found;
}

// The same names are looked up every frame: each is matched once.
const Layout::Entry* Layout::Find(const std::string& objectName) const {
    auto known = found_.find(objectName);
    if (known != found_.end()) return known->second;
    // A name that no entry fits is stored too, as null, so it does not go through all the patterns
    // again on the next frame.
    return found_.emplace(objectName, Match(objectName)).first->second;
}

const Layout::Entry* Layout::Match(const std::string& objectName) const {
    for (size_t i : byMatch_)
        if (entries_[i].Names(objectName)) return &entries_[i];
    return nullptr;
}

float Layout::Scale(SDL_Point window) {
    // The smaller ratio wins, so the whole reference frame fits: a 1920x720 window gives min(1.5,
    // 1) = 1, and the extra width only moves the anchors apart.
    return std::min(float(window.x) / kReferenceWidth, float(window.y) / kReferenceHeight);
}

// The anchor is a point on the screen and the same point of the element:
// "bottomright" with pos (-20, -20) puts the element's bottom right corner
// 20 units in from the screen's.
SDL_FRect Layout::Place(const Entry& e, SDL_Point window) {
    float s = Scale(window);
    // The entry must be placed, because an empty anchor may not be dereferenced.
    SDL_FPoint a = *e.anchor;
    float w = e.size.x * s, h = e.size.y * s;
    // With anchor (1, 1), pos (-20, -20) and size 100x50 in a 2560x1440 window, the scale is 2 and
    // w is 200, so x = 2560 - 40 - 200 = 2320; likewise y = 1440 - 40 - 100 = 1300.
    float x = a.x * float(window.x) + e.pos.x * s - a.x * w;
    float y = a.y * float(window.y) + e.pos.y * s - a.y * h;
    return {x, y, w, h};
}

}  // namespace brenko
