/*
 * Renders small one-voice tunes through Synthesizer::Render and judges the samples by zero
 * crossings, peak and RMS over chosen stretches of time, so no stored sound is needed. OneVoice
 * builds the tunes at 60 beats a minute, which lets a note length in beats be read as seconds when
 * a test picks its stretch.
 */
#include <gtest/gtest.h>

#include "Heard.h"
#include "platform/engine/audio/Synthesizer.h"

namespace brenko {
namespace {

constexpr int kRate = 48000;

// Full level from the first sample to the last with no release, so a tune lasts exactly as long as
// its notes.
Tune::Envelope Held() { return Tune::Envelope{0, 0, 1, 0}; }

Tune OneVoice(Tune::Wave wave, std::vector<Tune::Note> notes, Tune::Envelope envelope = Held()) {
    Tune tune;
    tune.tempo = 60;  // a beat a second
    tune.voices.push_back(Tune::Voice{wave, 0.2, envelope, std::move(notes)});
    return tune;
}

Heard Render(const Tune& tune) {
    AudioClip clip = Synthesizer::Render(tune, kRate);
    return Heard{clip.rate, *clip.samples};
}

TEST(Synthesizer, ANoteSoundsAtItsPitchAndLevel) {
    for (Tune::Wave wave : {Tune::Wave::Sine, Tune::Wave::Square, Tune::Wave::Triangle, Tune::Wave::Saw}) {
        Heard heard = Render(OneVoice(wave, {{440, 440, 1}}));
        EXPECT_EQ(heard.samples.size(), size_t(kRate));
        // A wave crosses zero twice a cycle, so 440 Hz gives 880 crossings a second.
        EXPECT_NEAR(heard.CrossingsPerSecond(heard.Between(0, 1)), 880, 10) << int(wave);
        EXPECT_NEAR(Heard::Peak(heard.Between(0, 1)), 0.2, 0.01) << int(wave);
    }
}

TEST(Synthesizer, NotesFollowEachOtherAndARestIsSilent) {
    // Pitch 0 makes a rest. The lengths add up to 0.5 + 0.5 + 1 = 2 s.
    Heard heard = Render(OneVoice(Tune::Wave::Square, {{220, 220, 0.5}, {0, 0, 0.5}, {880, 880, 1}}));
    EXPECT_NEAR(heard.seconds(), 2, 1e-3);
    EXPECT_NEAR(heard.CrossingsPerSecond(heard.Between(0, 0.5)), 440, 10);
    EXPECT_EQ(Heard::Peak(heard.Between(0.5, 1)), 0);
    EXPECT_NEAR(heard.CrossingsPerSecond(heard.Between(1, 2)), 1760, 10);
}

TEST(Synthesizer, AGlideRisesFromItsFirstPitchToItsLast) {
    Heard heard = Render(OneVoice(Tune::Wave::Sine, {{220, 880, 1}}));
    // The glide is even in octaves: two octaves in 1 s, so the middle of the first stretch, 0.05
    // s, lies 0.1 octave up, at about 236 Hz or 472 crossings a second. The last stretch mirrors
    // it, 0.1 octave below 880 Hz.
    EXPECT_NEAR(heard.CrossingsPerSecond(heard.Between(0, 0.1)), 2 * 220 * std::pow(2, 0.1), 30);
    EXPECT_NEAR(heard.CrossingsPerSecond(heard.Between(0.9, 1)), 2 * 880 * std::pow(2, -0.1), 60);
}

TEST(Synthesizer, TheEnvelopeShapesEachNote) {
    Tune::Envelope pluck{0.01, 0.2, 0.25, 0.3};
    Heard heard = Render(OneVoice(Tune::Wave::Square, {{440, 440, 1}}, pluck));
    EXPECT_NEAR(heard.seconds(), 1.3, 1e-3) << "a tune that does not loop rings on for its release";
    EXPECT_LT(Heard::Peak(heard.Between(0, 0.005)), 0.2 * 0.6) << "attack";
    EXPECT_NEAR(Heard::Peak(heard.Between(0.5, 0.9)), 0.2 * 0.25, 0.005) << "sustain";
    EXPECT_LT(Heard::Peak(heard.Between(1.2, 1.3)), 0.2 * 0.25 * 0.4) << "release";
}

TEST(Synthesizer, ALoopingTuneCarriesItsLastNoteIntoItsStart) {
    // The tune opens with a rest, so anything heard there is the 0.5 s release of the last note
    // wrapped round the loop. The length stays 2 s, and the tail is over before 0.6 s.
    Tune tune = OneVoice(Tune::Wave::Square, {{0, 0, 1}, {440, 440, 1}}, Tune::Envelope{0, 0, 1, 0.5});
    tune.loops = true;
    Heard heard = Render(tune);
    EXPECT_NEAR(heard.seconds(), 2, 1e-3);
    EXPECT_GT(Heard::Peak(heard.Between(0, 0.2)), 0.1) << "the release is heard at the start";
    EXPECT_EQ(Heard::Peak(heard.Between(0.6, 1)), 0);
}

TEST(Synthesizer, TheSameTuneGivesTheSameSoundNoiseIncluded) {
    Tune tune = OneVoice(Tune::Wave::Noise, {{8000, 8000, 0.5}});
    Heard first = Render(tune), second = Render(tune);
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_GT(Heard::Rms(first.Between(0, 0.5)), 0.05);
}

}  // namespace
}  // namespace brenko
