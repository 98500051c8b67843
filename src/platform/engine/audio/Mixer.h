#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace brenko {

class AudioOutput;
class AudioSource;
class ClipLibrary;
class EngineCore;

// The engine's sound: once a frame, every playing AudioSource at its
// `volume` times the master volume, summed into 1/fps s of 16-bit stereo
// at kSampleRate and handed to each output (the runner's file, the
// speakers). With no output the sources' places still move on with the
// real clock, and nothing is mixed. Main thread only.
//
// A positioned source is heard from where it stands relative to the active
// AudioListener (the first enabled one on a shown object, facing the way
// its object does): the ear on its side hears it whole, the other less the
// farther round to the side it stands, down to kFarEarAtTheSide of it at a
// right angle. Straight ahead or behind, with no active listener, or not
// positioned, both ears hear it whole: no source is ever louder in either
// ear than its volume times the master volume.
class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kFarEarAtTheSide = 0.35f;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The library's clips are prepared as soon as an output hears them.
    void SetLibrary(std::shared_ptr<ClipLibrary> library);
    // The output gets every frame's sound from the next frame on, until removed.
    void AddOutput(AudioOutput& output);
    void RemoveOutput(AudioOutput& output);

    // The frame's sound, `realSeconds` of it, at `masterVolume`; called by
    // Engine::Frame.
    void Mix(const EngineCore& core, float masterVolume, double realSeconds);

private:
    size_t FramesFor(double realSeconds);
    void Add(AudioSource& source, std::array<float, 2> levels, size_t frames);

    std::shared_ptr<ClipLibrary> library_;
    std::vector<AudioOutput*> outputs_;
    double clockSeconds_ = 0;
    int64_t framesMixed_ = 0;
    std::vector<float> mix_;  // left, right, left, ...
    std::vector<int16_t> out_;
};

}  // namespace brenko
