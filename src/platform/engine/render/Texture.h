#pragma once

#include <string>

namespace brenko {

class TypeInfo;

// A picture asset, known by its name; the front end finds the image by it.
struct Texture {
    std::string name;

    friend bool operator==(const Texture&, const Texture&) = default;

    static const TypeInfo& describe();
};

}  // namespace brenko
