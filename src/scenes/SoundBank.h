#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "scenes/SoundsContent.h"

namespace brenko {

// The game's clips, by the names the scenes give their sources: each one's
// sound at its level. A tune is rendered at its first use, once, so a run
// that nothing listens to renders nothing.
class SoundBank : public ClipLibrary {
public:
    explicit SoundBank(std::shared_ptr<const SoundsContent> content);

    const AudioClip* Find(const std::string& name) override;

private:
    const AudioClip& Sound(const std::string& sound);

    std::shared_ptr<const SoundsContent> content_;
    std::map<std::string, AudioClip> sounds_;  // by sound name, as made
    std::map<std::string, AudioClip> clips_;   // by clip name, at the use's level
};

}  // namespace brenko
