/*
 * Reads the traffic part of the play data into plain structs and stops at the first unusable
 * entry, as Fail does not return. Within a path the order matters: the waypoints and the loop flag
 * come first, because the route's length is worked out from them and the takeable cars' distances
 * are checked against that length.
 */
#include "scenes/CityTrafficContent.h"

#include <string>

#include "content/Content.h"

namespace brenko {

namespace {

Vec3 Point(const ContentEntry& entry) {
    return {entry.Metres("x"), entry.Metres("y"), entry.Metres("z")};
}

// A loop also counts the segment from the last waypoint back to the first: a 10 m square of four
// waypoints measures 40 m as a loop and 30 m open. The path must not be empty, since n - 1 would
// wrap around; ReadPath has made sure of 2 waypoints by then.
float RouteLength(const CityTrafficContent::Path& path) {
    float length = 0;
    size_t n = path.waypoints.size();
    size_t segments = path.loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) length += (path.waypoints[(i + 1) % n] - path.waypoints[i]).Length();
    return length;
}

CityTrafficContent::Path ReadPath(const ContentEntry& entry) {
    CityTrafficContent::Path path;
    path.name = entry.String("name");
    path.loop = entry.Bool("loop");
    for (const ContentEntry& point : entry.List("waypoints")) path.waypoints.push_back(Point(point));
    if (path.waypoints.size() < 2) entry.Fail("waypoints: a route needs at least 2 waypoints");
    path.spawnDensity = float(entry.Number("spawnDensity"));
    if (path.spawnDensity < 0) entry.Fail("spawnDensity: must not be below 0");
    path.maxCars = entry.Count("maxCars", 1);
    path.cruiseSpeed = float(entry.Number("cruiseSpeed"));
    if (path.cruiseSpeed <= 0) entry.Fail("cruiseSpeed: must be above 0");
    float length = RouteLength(path);
    for (const ContentEntry& car : entry.List("takeable")) {
        CityTrafficContent::Takeable takeable{car.String("name"), float(car.Number("distance"))};
        // Both ends of the route are allowed; on a loop they are the same point, the first
        // waypoint.
        if (takeable.distance < 0 || takeable.distance > length)
            car.Fail("distance: must lie on the route, 0 to " + std::to_string(int(length)) + " m");
        path.takeable.push_back(std::move(takeable));
    }
    return path;
}

CityTrafficContent::Obstacle ReadObstacle(const ContentEntry& entry) {
    ContentEntry at = entry["at"];
    return {entry.String("name"), Point(at), at.Float("yaw"), entry.Bool("trafficLight")};
}

}  // namespace

CityTrafficContent CityTrafficContent::Read(const ContentEntry& play) {
    CityTrafficContent content;
    for (const ContentEntry& model : play.List("trafficModels")) content.models.push_back(model.String("name"));
    if (content.models.empty()) play.Fail("trafficModels: needs at least one model");
    for (const ContentEntry& path : play.List("carPaths")) content.paths.push_back(ReadPath(path));
    for (const ContentEntry& obstacle : play.List("obstacles")) content.obstacles.push_back(ReadObstacle(obstacle));
    ContentEntry drivers = play["drivers"];
    content.leftHand = Point(drivers["leftHand"]);
    content.rightHand = Point(drivers["rightHand"]);
    content.passengerHand = Point(drivers["passengerHand"]);
    return content;
}

}  // namespace brenko
