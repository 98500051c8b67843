#pragma once

#include <stdexcept>

namespace brenko {

// No display to open a window on: the message says how to get one.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// SDL for the span of one owner: off-screen pictures need no display; a
// window needs SDL's video part, which needs one.
class SdlVideo {
public:
    enum Need { Offscreen, Window };

    // Throws NoDisplay when a window is needed and there is no display.
    explicit SdlVideo(Need need);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

private:
    Need need_;
};

}  // namespace brenko
