#pragma once

#include <map>
#include <set>
#include <string>

namespace brenko {

// What goes with a load: targeting keywords and network extras. A new
// request is a default-constructed one, with neither.
struct AdRequest {
    std::set<std::string> keywords;
    std::map<std::string, std::string> extras;
};

}  // namespace brenko
