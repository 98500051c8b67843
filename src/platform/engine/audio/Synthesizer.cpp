#include "platform/engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brenko {

namespace {

// The wave's value at `phase` (in turns, 0 to 1).
double Shape(Tune::Wave wave, double phase) {
    switch (wave) {
        case Tune::Wave::Sine: return std::sin(2 * std::numbers::pi * phase);
        case Tune::Wave::Square: return phase < 0.5 ? 1 : -1;
        case Tune::Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Tune::Wave::Saw: return 2 * phase - 1;
        case Tune::Wave::Noise: break;
    }
    return 0;
}

// The envelope `t` seconds into a note that is let go after `held` seconds.
double EnvelopeAt(const Tune::Envelope& e, double t, double held) {
    auto sounding = [&e](double s) {
        if (s < e.attackSeconds) return s / e.attackSeconds;
        if (s < e.attackSeconds + e.decaySeconds) return 1 - (1 - e.sustain) * (s - e.attackSeconds) / e.decaySeconds;
        return e.sustain;
    };
    if (t < held) return sounding(t);
    if (e.releaseSeconds <= 0) return 0;
    return sounding(held) * std::max(0.0, 1 - (t - held) / e.releaseSeconds);
}

// A small repeatable noise source (a linear congruential generator).
struct Noise {
    unsigned state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1;
    }
};

double LongestRelease(const Tune& tune) {
    double most = 0;
    for (const Tune::Voice& voice : tune.voices) most = std::max(most, voice.envelope.releaseSeconds);
    return most;
}

}  // namespace

AudioClip Synthesizer::Render(const Tune& tune, int sampleRate) {
    double seconds = tune.seconds() + (tune.loops ? 0 : LongestRelease(tune));
    auto samples = std::make_shared<std::vector<float>>(size_t(std::llround(seconds * sampleRate)));
    if (samples->empty()) return AudioClip{sampleRate, std::move(samples), 1};
    unsigned seed = 1;
    for (const Tune::Voice& voice : tune.voices) AddVoice(tune, voice, seed++, sampleRate, *samples);
    return AudioClip{sampleRate, std::move(samples), 1};
}

// Each note from its start for its length and release; a looping tune's
// tail wraps round to its start.
void Synthesizer::AddVoice(const Tune& tune, const Tune::Voice& voice, unsigned seed, int sampleRate,
                           std::vector<float>& out) {
    const double secondsPerBeat = 60 / tune.tempo, rate = sampleRate;
    Noise noise{seed * 2654435761u};
    double start = 0;
    for (const Tune::Note& note : voice.notes) {
        double held = note.beats * secondsPerBeat;
        size_t first = size_t(std::llround(start * rate));
        start += held;
        if (note.fromHz <= 0) continue;
        size_t count = size_t(std::llround((held + voice.envelope.releaseSeconds) * rate));
        // The pitch glides by the same ratio each sample while the note is held.
        double glide = std::pow(note.toHz / note.fromHz, 1 / std::max(held * rate, 1.0));
        double hz = note.fromHz, phase = 0, noiseLevel = noise.Next();
        for (size_t k = 0; k < count; ++k) {
            size_t at = first + k;
            if (at >= out.size()) {
                if (!tune.loops) break;
                at %= out.size();
            }
            double t = double(k) / rate;
            double value = voice.wave == Tune::Wave::Noise ? noiseLevel : Shape(voice.wave, phase);
            out[at] += float(value * EnvelopeAt(voice.envelope, t, held) * voice.level);
            phase += hz / rate;
            if (phase >= 1) {
                phase -= std::floor(phase);
                noiseLevel = noise.Next();
            }
            if (t < held) hz *= glide;
        }
    }
}

}  // namespace brenko
