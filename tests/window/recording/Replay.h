#pragma once

#include <string>

namespace brenko {

// Where the window test leaves its recording for the replay tests.
std::string RecordedPlay();

struct Replayed {
    int exit = -1;
    std::string out;
};
// `brenko ARGS` as a shell runs it, with what it printed (stdout and stderr).
Replayed Replay(const std::string& args);

}  // namespace brenko
