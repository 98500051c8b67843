#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "scenes/SoundsContent.h"

namespace brenko {

// The game's clips, by the names the scenes give their sources: each one's
// sound at its level. Each tune is rendered once, and only once the mix is
// heard, so a run that nothing listens to renders nothing: Prepare renders
// every tune on threads of its own, so that the frame that first plays one
// finds it made (or waits for the rest of it, which keeps the sound the
// same whatever the machine's speed); a tune used before Prepare is
// rendered at that use.
class SoundBank : public ClipLibrary {
public:
    explicit SoundBank(std::shared_ptr<const SoundsContent> content);
    ~SoundBank() override;

    const AudioClip* Find(const std::string& name) override;
    void Prepare() override;

private:
    const AudioClip& Sound(const std::string& sound);

    std::shared_ptr<const SoundsContent> content_;
    std::map<std::string, std::future<AudioClip>> rendering_;  // by sound name, until first used
    std::map<std::string, AudioClip> sounds_;  // by sound name, as made
    std::map<std::string, AudioClip> clips_;   // by clip name, at the use's level
};

}  // namespace brenko
