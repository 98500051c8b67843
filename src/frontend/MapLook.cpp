/*
 * Reads the map's drawing rules from JSON and answers what the renderer asks about an object: its
 * look, its district, its title and its paint. Read fills the tables and rejects entries that
 * break the rules; the queries then scan them. Looks and paints are tried in file order and the
 * first match wins, so a narrow rule has to stand before a broad one. Match does the testing for
 * looks, reading components and fields by name through Inspect.
 */
#include "frontend/MapLook.h"

#include <algorithm>

#include "frontend/Inspect.h"
#include "frontend/Layout.h"
#include "platform/engine/core/GameObject.h"
#include "content/Content.h"

namespace brenko {

namespace {

// A park's trees, at most: each is drawn every frame it is seen.
constexpr int kMaxTrees = 400;

// Zero is refused along with negative values, as a zoom, width or footprint of 0 would leave
// nothing to see.
float Positive(const ContentEntry& entry, const std::string& key) {
    double value = entry.Number(key);
    if (value <= 0) entry.Fail(key + " must be above 0");
    return float(value);
}

SDL_FPoint Size(const ContentEntry& entry) {
    ContentEntry size = entry["size"];
    // Ground points use SDL_FPoint with z kept in its `y`; road points do the same.
    return {Positive(size, "x"), Positive(size, "z")};
}

MapLook::District ReadDistrict(const ContentEntry& entry) {
    MapLook::District district{entry.String("name"), Size(entry)};
    // Without a surface the district is pavement with no trees, and a "trees" entry is not read.
    if (!entry.Has("surface")) return district;
    district.park = entry.Choice<bool>("surface", {{"pavement", false}, {"park", true}});
    if (district.park && entry.Has("trees")) district.trees = int(entry.Number("trees"));
    // The count has already been cut to a whole number here, so 400.5 passes as 400 while 401
    // fails.
    if (district.trees < 0 || district.trees > kMaxTrees) entry.Fail("trees must be from 0 to " + std::to_string(kMaxTrees));
    return district;
}

MapLook::Road ReadRoad(const ContentEntry& entry) {
    MapLook::Road road{entry.String("name"), Positive(entry, "width"), {}};
    for (const ContentEntry& point : entry.List("points"))
        road.points.push_back({float(point.Number("x")), float(point.Number("z"))});
    // A single point has no direction and makes no stretch of road.
    if (road.points.size() < 2) entry.Fail("points: a road needs at least 2 points");
    return road;
}

// An empty string stands for a test that was not given, and Match::Holds skips it.
std::string Optional(const ContentEntry& entry, const std::string& key) {
    return entry.Has(key) ? entry.String(key) : "";
}

MapLook::Match ReadMatch(const ContentEntry& entry) {
    MapLook::Match m;
    m.component = Optional(entry, "component");
    m.childComponent = Optional(entry, "childComponent");
    m.tag = Optional(entry, "tag");
    m.name = Optional(entry, "name");
    m.bare = entry.Flag("bare");
    m.has = Optional(entry, "has");
    m.flag = Optional(entry, "flag");
    m.unflag = Optional(entry, "unflag");
    m.number = Optional(entry, "number");
    // The limit is read only along with the number field it belongs to; alone it would have
    // nothing to compare.
    if (!m.number.empty()) m.atMost = entry.Number("atMost");
    if (entry.Has("enabled")) m.enabled = entry.Bool("enabled");
    // Holds returns before these tests when no component is named, so without this check such a
    // rule would match more objects than it says. `enabled` counts when it is present, even if it
    // is false.
    bool needsComponent = !m.has.empty() || !m.flag.empty() || !m.unflag.empty() || !m.number.empty() || m.enabled;
    if (needsComponent && m.component.empty()) entry.Fail("component: a field test needs the component it reads");
    return m;
}

MapLook::Drawn ReadDrawn(const ContentEntry& entry) {
    using D = MapLook::Drawn;
    return entry.Choice<D>("draw", {{"building", D::Building},
                                    {"vehicle", D::Vehicle},
                                    {"player", D::Player},
                                    {"enemy", D::Enemy},
                                    {"pedestrian", D::Pedestrian},
                                    {"obstacle", D::Obstacle},
                                    {"trafficLight", D::TrafficLight},
                                    {"ball", D::Ball},
                                    {"gate", D::Gate},
                                    {"trigger", D::Trigger},
                                    {"trap", D::Trap},
                                    {"water", D::Water},
                                    {"arrow", D::Arrow}});
}

MapLook::Look ReadLook(const ContentEntry& entry) {
    MapLook::Look look{ReadMatch(entry["when"]), ReadDrawn(entry), {}};
    if (entry.Has("other"))
        for (const ContentEntry& other : entry.List("other")) look.other.push_back(ReadMatch(other));
    return look;
}

// {"name", "colour": {"r", "g", "b"}}, each 0 to 255.
MapLook::Paint ReadPaint(const ContentEntry& entry) {
    ContentEntry colour = entry["colour"];
    // Int is given the range 0 to 255, so the value fits the 8-bit channel without wrapping.
    auto channel = [&](const char* key) { return uint8_t(colour.Int(key, 0, 255)); };
    return {entry.String("name"), {channel("r"), channel("g"), channel("b")}};
}

}  // namespace

Colour MapLook::PaintOf(const std::string& texture) const {
    // File order decides here, not pattern length as in Layout::Find: "*" listed before
    // "*_Crimson" would take every texture.
    for (const Paint& paint : paints)
        if (Layout::Fits(paint.name, texture)) return paint.colour;
    return Colour::FromName(texture);
}

bool MapLook::NamesPaint(const std::string& texture) const {
    return std::any_of(paints.begin(), paints.end(), [&](const Paint& paint) { return Layout::Fits(paint.name, texture); });
}

// Returns a reference either into `titles` or to the argument itself, so when no title is given
// the result lives only as long as the string passed in.
const std::string& MapLook::TitleOf(const std::string& name) const {
    auto found = titles.find(name);
    return found == titles.end() ? name : found->second;
}

// Each test can only rule the object out, so a match with nothing set holds for every object.
bool MapLook::Match::Holds(const GameObject& o) const {
    if (!tag.empty() && o.tag != tag) return false;
    if (!name.empty() && !Layout::Fits(name, o.name)) return false;
    if (bare && !o.components().empty()) return false;
    if (!childComponent.empty()) {
        bool found = false;
        // Looks at direct children only, and one that carries the component is enough.
        for (const GameObject* child : o.children()) found = found || Inspect::Has(*child, childComponent);
        if (!found) return false;
    }
    if (component.empty()) return true;
    // The field tests read only the first component of the type; a second one on the same object
    // is not tried.
    Component* c = Inspect::Find(o, component);
    if (!c) return false;
    if (!has.empty() && !Inspect::Field(c, has)) return false;
    // A missing or non-bool field fails both tests: it counts as false for `flag` and as true for
    // `unflag`.
    if (!flag.empty() && !Inspect::BoolField(c, flag).value_or(false)) return false;
    if (!unflag.empty() && Inspect::BoolField(c, unflag).value_or(true)) return false;
    // A missing number is replaced by one above the limit, so it fails: with atMost 0 the test is
    // 1 <= 0. Negating `<=` rather than using `>` also makes a NaN fail.
    if (!number.empty() && !(Inspect::NumberField(c, number).value_or(atMost + 1) <= atMost)) return false;
    return !enabled || Inspect::Enabled(c) == *enabled;
}

bool MapLook::Look::InOtherState(const GameObject& o) const {
    for (const Match& m : other)
        if (m.Holds(o)) return true;
    return false;
}

const MapLook::Look* MapLook::LookOf(const GameObject& o) const {
    // The first rule that holds ends the search, even if a later one tests more.
    for (const Look& look : looks)
        if (look.when.Holds(o)) return &look;
    return nullptr;
}

MapLook MapLook::Load() { return Content::Load("map.json").ReadAll(Read); }

MapLook MapLook::Read(const Content& file) {
    ContentEntry map = file.root()["map"];
    MapLook look;
    ContentEntry zoom = map["zoom"];
    look.drivingZoom = Positive(zoom, "driving");
    look.walkingZoom = Positive(zoom, "walking");
    look.showroomZoom = Positive(zoom, "showroom");
    look.minimapZoom = Positive(zoom, "minimap");
    look.cutSceneZoom = Positive(zoom, "cutScene");
    look.cityRoot = map.String("cityRoot");
    look.defaultDistrictSize = Size(map["defaultDistrict"]);
    std::vector<ContentEntry> districts = map.List("districts");
    // FindDistrict returns the first of a name, so a second district of that name could never be
    // reached.
    ContentEntry::UniqueNames(districts);
    for (const ContentEntry& district : districts) look.districts.push_back(ReadDistrict(district));
    for (const ContentEntry& road : map.List("roads")) look.roads.push_back(ReadRoad(road));
    for (const ContentEntry& paint : map.List("paints")) look.paints.push_back(ReadPaint(paint));
    std::vector<ContentEntry> titles = map.List("titles");
    // The titles go into a map, where a repeated name would silently replace the earlier title.
    ContentEntry::UniqueNames(titles);
    for (const ContentEntry& title : titles) look.titles[title.String("name")] = title.String("title");
    for (const ContentEntry& entry : map.List("looks")) look.looks.push_back(ReadLook(entry));
    // The city's solid buildings are the game's (GamePlayContent); they are
    // drawn from the objects it makes of them.
    map.ReadElsewhere("buildings");
    return look;
}

std::optional<MapLook::District> MapLook::DistrictOf(const GameObject& o) const {
    // A district listed by name counts wherever the object stands in the scene and keeps its own
    // size and surface.
    if (const District* d = FindDistrict(o.name)) return *d;
    // The root is matched by the start of its name, so with "City" a parent called "City(Clone)"
    // counts too. It must itself have no parent, which leaves out groups deeper in the scene that
    // have a similar name.
    if (o.parent() && o.parent()->name.rfind(cityRoot, 0) == 0 && !o.parent()->parent())
        return District{o.name, defaultDistrictSize};
    return std::nullopt;
}

const MapLook::District* MapLook::FindDistrict(const std::string& name) const {
    // The pointer leads into `districts` and holds only while that list is unchanged.
    for (const District& d : districts)
        if (d.name == name) return &d;
    return nullptr;
}

}  // namespace brenko
