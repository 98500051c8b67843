#pragma once

#include <string>
#include <vector>

#include <SDL.h>

namespace brenko {

class Content;

// How the city looks from above, as the designer draws it in
// content/map.json: the zooms, the footprint of each district (the
// districts themselves stand where the play scene puts them) and the roads
// as polylines on the ground, in metres (x east, z north).
class MapLook {
public:
    struct District {
        std::string name;
        SDL_FPoint size;  // metres across (x) and along (z)
    };
    struct Road {
        std::string name;
        float width;
        std::vector<SDL_FPoint> points;  // x, z
    };

    // Pixels per metre in the reference resolution.
    float drivingZoom = 5;
    float walkingZoom = 14;
    // The garage's showroom, where an orbit camera looks at the display vehicle.
    float showroomZoom = 60;
    // Children of an object of this name are districts too, at the default size.
    std::string cityRoot = "City";
    SDL_FPoint defaultDistrictSize{80, 80};
    std::vector<District> districts;
    std::vector<Road> roads;

    // content/map.json; throws ContentError naming the file and entry.
    static MapLook Load();
    static MapLook Read(const Content& file);

    const District* FindDistrict(const std::string& name) const;
};

}  // namespace brenko
