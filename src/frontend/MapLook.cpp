#include "frontend/MapLook.h"

#include "content/Content.h"

namespace brenko {

namespace {

float Positive(const ContentEntry& entry, const std::string& key) {
    double value = entry.Number(key);
    if (value <= 0) entry.Fail(key + " must be above 0");
    return float(value);
}

SDL_FPoint Size(const ContentEntry& entry) {
    ContentEntry size = entry["size"];
    return {Positive(size, "x"), Positive(size, "z")};
}

MapLook::Road ReadRoad(const ContentEntry& entry) {
    MapLook::Road road{entry.String("name"), Positive(entry, "width"), {}};
    for (const ContentEntry& point : entry.List("points"))
        road.points.push_back({float(point.Number("x")), float(point.Number("z"))});
    if (road.points.size() < 2) entry.Fail("points: a road needs at least 2 points");
    return road;
}

}  // namespace

MapLook MapLook::Load() { return Content::Load("map.json").ReadAll(Read); }

MapLook MapLook::Read(const Content& file) {
    ContentEntry map = file.root()["map"];
    MapLook look;
    ContentEntry zoom = map["zoom"];
    look.drivingZoom = Positive(zoom, "driving");
    look.walkingZoom = Positive(zoom, "walking");
    look.showroomZoom = Positive(zoom, "showroom");
    look.cityRoot = map.String("cityRoot");
    look.defaultDistrictSize = Size(map["defaultDistrict"]);
    std::vector<ContentEntry> districts = map.List("districts");
    ContentEntry::UniqueNames(districts);
    for (const ContentEntry& district : districts)
        look.districts.push_back({district.String("name"), Size(district)});
    for (const ContentEntry& road : map.List("roads")) look.roads.push_back(ReadRoad(road));
    // The city's solid buildings are the game's (GamePlayContent); they are
    // drawn from the objects it makes of them.
    map.ReadElsewhere("buildings");
    return look;
}

const MapLook::District* MapLook::FindDistrict(const std::string& name) const {
    for (const District& d : districts)
        if (d.name == name) return &d;
    return nullptr;
}

}  // namespace brenko
