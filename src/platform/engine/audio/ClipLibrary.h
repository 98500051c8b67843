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
    // The mix is heard from now on: a library may start making its clips
    // off the main thread, so that the frame that first plays one does not
    // wait for it to be made.
    virtual void Prepare() {}
};

}  // namespace brenko
