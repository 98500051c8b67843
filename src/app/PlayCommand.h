#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/engine/store/SqliteSettings.h"

namespace brenko {

class PlayWindow;

struct PlayOptions {
    std::string storePath = DefaultSettingsPath();
    bool storeGiven = false;
    uint64_t seed = 1;
    SDL_Point size{1280, 720};
    std::optional<std::string> script;
    std::optional<std::string> record;
};

// `brenko play [--store PATH] [--seed N] [--size WxH] [--record FILE]
// [--replay FILE]`: the game in a window (its input written to FILE as a
// script), or a scenario played in it at real speed (`--script` is
// `--replay`). Returns the
// exit status: 0, 1 (no display, no font, a failed script), 2 (usage).
int PlayCommand(const std::vector<std::string>& args, const std::string& usage);

// The game played in `window` on the store at `options.storePath` until the
// window is closed or the game quits, its input recorded when
// `options.record` is given; 0. Throws what the recording and the game's
// content throw (std::runtime_error, ContentError).
int PlayGame(const PlayOptions& options, PlayWindow& window);

}  // namespace brenko
