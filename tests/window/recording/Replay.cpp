/*
 * Runs the built program through the shell and collects its merged stdout and stderr together with
 * its exit status.
 */
#include "window/recording/Replay.h"

#include <sys/wait.h>

#include <cstdio>

namespace brenko {

std::string RecordedPlay() { return std::string(BRENKO_TEST_BINARY_DIR) + "/recording/played.scn"; }

Replayed Replay(const std::string& args) {
    Replayed replayed;
    FILE* pipe = popen((std::string(BRENKO_BRENKO_EXE) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return replayed;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) replayed.out.append(chunk, n);
    int status = pclose(pipe);
    // A child that did not exit normally, for instance one ended by a signal, reads as -1.
    replayed.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return replayed;
}

}  // namespace brenko
