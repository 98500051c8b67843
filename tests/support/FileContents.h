#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace brenko {

// The whole of a file as text; empty when it cannot be read.
inline std::string FileContents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace brenko
