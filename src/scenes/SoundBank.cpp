/*
 * Builds clips in two steps: Sound makes a sound's clip once, and Find copies it under a clip name
 * with that use's gain, so two uses of one sound can differ in loudness. Prepare only starts the
 * renders; Sound collects a result when it is first needed. The pointers Find returns stay good
 * while the bank lives, as std::map does not move its elements.
 */
#include "scenes/SoundBank.h"

#include "platform/engine/audio/Mixer.h"
#include "platform/engine/audio/Synthesizer.h"

namespace brenko {

SoundBank::SoundBank(std::shared_ptr<const SoundsContent> content) : content_(std::move(content)) {}

// The renders still running are waited for (a future of std::async joins).
SoundBank::~SoundBank() = default;

void SoundBank::Prepare() {
    for (const auto& [sound, tune] : content_->tunes) {
        if (sounds_.contains(sound) || rendering_.contains(sound)) continue;
        // The task reads `tune` by reference, so it also holds a share of the content that owns
        // it.
        rendering_.emplace(sound, std::async(std::launch::async, [content = content_, &tune = tune] {
                               return Synthesizer::Render(tune, Mixer::kSampleRate);
                           }));
    }
}

const AudioClip* SoundBank::Find(const std::string& name) {
    if (auto made = clips_.find(name); made != clips_.end()) return &made->second;
    auto use = content_->uses.find(name);
    if (use == content_->uses.end()) return nullptr;
    AudioClip clip = Sound(use->second.sound);
    clip.gain = use->second.level;
    return &clips_.emplace(name, std::move(clip)).first->second;
}

const AudioClip& SoundBank::Sound(const std::string& sound) {
    if (auto made = sounds_.find(sound); made != sounds_.end()) return made->second;
    auto file = content_->files.find(sound);
    auto rendered = rendering_.find(sound);
    // A file comes before a tune, a render already started is waited for by get(), and otherwise
    // the tune is rendered on the calling thread. A future gives its result once, so it is erased
    // below.
    AudioClip clip = file != content_->files.end()      ? file->second
                     : rendered != rendering_.end() ? rendered->second.get()
                                                    : Synthesizer::Render(content_->tunes.at(sound), Mixer::kSampleRate);
    if (rendered != rendering_.end()) rendering_.erase(rendered);
    return sounds_.emplace(sound, std::move(clip)).first->second;
}

}  // namespace brenko
