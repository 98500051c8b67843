#pragma once

#include <string>

namespace brenko {

struct AudioClip;

// Where the mixer finds the clip an AudioSource names. Called on the main
// thread, only while the mix is heard (a file or the speakers take it), so
// a library may make its clips at their first use. The clip stays valid as
// long as the library.
class ClipLibrary {
public:
    virtual ~ClipLibrary() = default;
    // The clip of that name, or null when there is none (the source is silent).
    virtual const AudioClip* Find(const std::string& name) = 0;
};

}  // namespace brenko
