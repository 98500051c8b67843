#pragma once

#include <string>
#include <vector>

namespace brenko {

// `brenko play [--store PATH] [--seed N] [--size WxH] [--script FILE]`: the
// game in a window, or a scenario played in it at real speed. Returns the
// exit status: 0, 1 (no display, no font, a failed script), 2 (usage).
int PlayCommand(const std::vector<std::string>& args, const std::string& usage);

}  // namespace brenko
