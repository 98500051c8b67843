#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "frontend/Colour.h"

namespace brenko {

class Content;
class GameObject;

// How the city looks from above, as the designer draws it in
// content/map.json: the zooms, the footprint of each district (the
// districts themselves stand where the play scene puts them), the roads
// as polylines on the ground, in metres (x east, z north), and what each
// kind of shown object is drawn as.
class MapLook {
public:
    // The pictures the world view has for objects.
    enum class Drawn { Building, Vehicle, Player, Enemy, Pedestrian, Obstacle, TrafficLight, Ball, Gate, Trigger, Trap, Water, Arrow };

    // A test on an object; every part given must hold. Fields and
    // components are named as the game's code describes them.
    struct Match {
        std::string component;       // it carries one of this type (or built on it)
        std::string childComponent;  // a child of it carries one
        std::string tag;
        std::string name;            // `*` matches any run of characters
        bool bare = false;           // it carries no component at all
        std::string has;             // `component` has this field
        std::string flag;            // a bool field of `component` that is true
        std::string unflag;          // one that is false
        std::string number;          // a number field of `component`...
        double atMost = 0;           // ...that is at most this
        std::optional<bool> enabled;  // `component` is switched on (off)

        bool Holds(const GameObject& object) const;
    };
    // Objects the rule matches are drawn as `draw`; in its other state (a
    // figure down, an obstacle knocked over, a gate open) while any of
    // `other` holds.
    struct Look {
        Match when;
        Drawn draw;
        std::vector<Match> other;

        bool InOtherState(const GameObject& object) const;
    };

    struct District {
        std::string name;
        SDL_FPoint size;  // metres across (x) and along (z)
        // A park is grass with trees (`trees` of them) rather than pavement.
        bool park = false;
        int trees = 0;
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
    float minimapZoom = 1;
    // A cut-scene's storyboard, close to its characters.
    float cutSceneZoom = 40;
    // Children of an object of this name are districts too, at the default size.
    std::string cityRoot = "City";
    SDL_FPoint defaultDistrictSize{80, 80};
    std::vector<District> districts;
    std::vector<Road> roads;
    std::vector<Look> looks;  // the first that matches an object is its look
    // The colour a body texture is painted in, by the texture's name (a `*`
    // pattern: "*_Crimson"); a texture none names keeps a colour of its name.
    struct Paint {
        std::string name;
        Colour colour;
    };
    std::vector<Paint> paints;
    Colour PaintOf(const std::string& texture) const;
    // Whether a paint of the table is the one for `texture`.
    bool NamesPaint(const std::string& texture) const;
    // What the player calls a named character (its role: "Bomber"), by
    // the object's name; its own name where none is given.
    std::map<std::string, std::string> titles;
    const std::string& TitleOf(const std::string& name) const;

    // content/map.json; throws ContentError naming the file and entry.
    static MapLook Load();
    static MapLook Read(const Content& file);

    const District* FindDistrict(const std::string& name) const;
    // The object's district footprint, when it is a district: one the map
    // names, or a child of the city root at the default size.
    std::optional<District> DistrictOf(const GameObject& object) const;
    // The object's look, or none when it is not drawn in the world.
    const Look* LookOf(const GameObject& object) const;
};

}  // namespace brenko
