#pragma once

#include <vector>

namespace brenko {

// Music or an effect as notes, for the Synthesizer: voices that play side
// by side, each a wave shape under a volume envelope, note after note at
// the tune's tempo.
struct Tune {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // The level of a note over time: up in `attackSeconds`, down to
    // `sustain` (0 to 1) in `decaySeconds`, held while the note lasts, then
    // to silence in `releaseSeconds`.
    struct Envelope {
        double attackSeconds = 0.005;
        double decaySeconds = 0.1;
        double sustain = 0.7;
        double releaseSeconds = 0.05;
    };

    // A note gliding from `fromHz` to `toHz` over its length, in beats; a
    // note of 0 Hz is a rest. For noise the pitch is how often it changes.
    struct Note {
        double fromHz = 0;
        double toHz = 0;
        double beats = 1;
    };

    struct Voice {
        Wave wave = Wave::Square;
        double level = 0.2;
        Envelope envelope;
        std::vector<Note> notes;

        double beats() const {
            double sum = 0;
            for (const Note& note : notes) sum += note.beats;
            return sum;
        }
    };

    double tempo = 120;  // beats a minute
    // Made to go round: the notes that ring on past the end are heard at
    // the start, so that a looping source plays it without a seam.
    bool loops = false;
    std::vector<Voice> voices;

    double beats() const {
        double most = 0;
        for (const Voice& voice : voices) most = voice.beats() > most ? voice.beats() : most;
        return most;
    }
    double seconds() const { return beats() * 60 / tempo; }
};

}  // namespace brenko
