/*
 * Reads the sound data in two passes: the "sounds" list first, as tunes or decoded files, then the
 * "play" entry, whose uses may name only sounds already read. A tune is built from the bottom up:
 * ReadNote parses a token, ReadVoice repeats its line of notes, and ReadTune checks the whole for
 * audible notes, length and total ringing time. Limits are checked while reading, so a data file
 * that asks for too much is refused before the synthesizer is given any of it.
 */
#include "scenes/SoundsContent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "content/Content.h"
#include "content/ContentLimits.h"
#include "platform/engine/audio/Mixer.h"
#include "platform/engine/audio/WavReader.h"

namespace brenko {

namespace {

constexpr const char* kSingleUses[] = {
    SoundsContent::kMenuMusic, SoundsContent::kPlayMusic, SoundsContent::kClick,   SoundsContent::kPurchase,
    SoundsContent::kCarCrash,  SoundsContent::kEngine,    SoundsContent::kShot,    SoundsContent::kHit,
    SoundsContent::kVictory,   SoundsContent::kDefeat,
};

constexpr const char* kNoteForm = "a note is a pitch (C4, F#3, Bb2) or r for a rest, then >PITCH to glide and "
                                  ":BEATS for its length (A4>A3:0.5)";

std::string Seconds(double seconds) { return std::to_string(int64_t(seconds)) + " seconds"; }

float ReadUnit(const ContentEntry& entry, const std::string& key) {
    double value = entry.Number(key);
    if (value < 0 || value > 1) entry.Fail(key + ": must be from 0 to 1");
    return float(value);
}

// Seconds of an envelope's stage, from 0 to `most`.
double ReadStage(const ContentEntry& entry, const std::string& key, double most = 60) {
    double value = entry.Number(key);
    if (value < 0 || value > most) entry.Fail(key + ": must be from 0 to " + Seconds(most));
    return value;
}

double Positive(const ContentEntry& entry, const std::string& key) {
    double value = entry.Number(key);
    // Written as a negated test so that a NaN, which is not above 0, fails too.
    if (!(value > 0)) entry.Fail(key + ": must be above 0");
    return value;
}

// "C4", "F#3", "Bb2" in Hz (A4 = 440); 0 when the text is no pitch.
double PitchHz(const std::string& text) {
    // Semitones above C, since an octave's number changes at C: A4 lies 9 above C4.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return 0;
    int semitone = kSemitones[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#' || text[at] == 'b') semitone += text[at++] == '#' ? 1 : -1;
    // Exactly one digit must be left, so "F#" and "C10" both give 0 and octaves run from 0 to 9.
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '9') return 0;
    // Note numbers count semitones, with A4 at 12 * 5 + 9 = 69. "Bb2" gives 12 * 3 + 11 - 1 = 46,
    // which is 23 semitones below A4, or about 116.5 Hz.
    int midi = 12 * (text[at] - '0' + 1) + semitone;
    return 440 * std::pow(2.0, (midi - 69) / 12.0);
}

Tune::Note ReadNote(const ContentEntry& voice, const std::string& token, double beat) {
    Tune::Note note;
    note.beats = beat;
    std::string pitch = token;
    // The length is split off first, then the glide: "A4>A3:0.5" becomes the pitch "A4>A3" and 0.5
    // beats, and after that 440 Hz gliding to 220 Hz. Without a colon the voice's beat is the
    // length.
    if (size_t colon = token.find(':'); colon != std::string::npos) {
        pitch = token.substr(0, colon);
        std::string beats = token.substr(colon + 1);
        char* end = nullptr;
        note.beats = std::strtod(beats.c_str(), &end);
        // `*end` catches text left after the number, as in "0.5x", and the upper bound also
        // refuses an infinity.
        if (beats.empty() || *end || !(note.beats > 0) || note.beats > 1000)
            voice.Fail("notes: \"" + token + "\" has no length in beats; " + kNoteForm);
    }
    // A rest keeps its beats but sets no frequency; the later tests of fromHz > 0 tell it from a
    // sounding note.
    if (pitch == "r") return note;
    size_t glide = pitch.find('>');
    note.fromHz = PitchHz(pitch.substr(0, glide));
    note.toHz = glide == std::string::npos ? note.fromHz : PitchHz(pitch.substr(glide + 1));
    // PitchHz gives 0 for text it can't read, so an unfinished glide such as "A4>" ends here as
    // well.
    if (note.fromHz == 0 || note.toHz == 0) voice.Fail("notes: \"" + token + "\" is no note; " + kNoteForm);
    return note;
}

Tune::Wave ReadWave(const ContentEntry& voice) {
    static const std::map<std::string, Tune::Wave> kWaves = {
        {"sine", Tune::Wave::Sine}, {"square", Tune::Wave::Square}, {"triangle", Tune::Wave::Triangle},
        {"saw", Tune::Wave::Saw},   {"noise", Tune::Wave::Noise},
    };
    std::string name = voice.String("wave");
    auto it = kWaves.find(name);
    if (it == kWaves.end()) voice.Fail("wave: \"" + name + "\" is none of sine, square, triangle, saw, noise");
    return it->second;
}

Tune::Envelope ReadEnvelope(const ContentEntry& entry) {
    Tune::Envelope envelope;
    envelope.attackSeconds = ReadStage(entry, "attack");
    envelope.decaySeconds = ReadStage(entry, "decay");
    envelope.sustain = ReadUnit(entry, "sustain");
    envelope.releaseSeconds = ReadStage(entry, "release", ContentLimits::kReleaseSeconds);
    return envelope;
}

// A voice's notes, `times` over; bar lines ("|") are for the reader.
Tune::Voice ReadVoice(const ContentEntry& entry) {
    Tune::Voice voice;
    voice.wave = ReadWave(entry);
    voice.level = ReadUnit(entry, "level");
    voice.envelope = ReadEnvelope(entry["envelope"]);
    double beat = entry.Has("beat") ? Positive(entry, "beat") : 1;
    int times = entry.Has("times") ? entry.Int("times", 1, 1000) : 1;
    std::istringstream tokens(entry.String("notes"));
    std::vector<Tune::Note> once;
    for (std::string token; tokens >> token;)
        if (token != "|") once.push_back(ReadNote(entry, token, beat));
    if (once.empty()) entry.Fail("notes: there are none");
    // The product is taken in 64 bits so that it can't overflow an int, and it is checked before
    // the loop below copies any notes.
    if (int64_t(once.size()) * times > ContentLimits::kVoiceNotes)
        entry.Fail("notes: " + std::to_string(once.size()) + " notes " + std::to_string(times) + " times are " +
                   std::to_string(int64_t(once.size()) * times) + " notes; a voice plays at most " +
                   std::to_string(ContentLimits::kVoiceNotes));
    for (int i = 0; i < times; ++i) voice.notes.insert(voice.notes.end(), once.begin(), once.end());
    return voice;
}

// The seconds of sound the synthesizer makes for the tune, note by note.
double RenderedSeconds(const Tune& tune) {
    double seconds = 0;
    // Notes are summed one by one even where voices sound together, so the total can exceed the
    // tune's length. At tempo 120, a half-beat note with a release of 0.2 s adds 0.5 * 60 / 120 +
    // 0.2 = 0.45 s; rests add nothing.
    for (const Tune::Voice& voice : tune.voices)
        for (const Tune::Note& note : voice.notes)
            if (note.fromHz > 0) seconds += note.beats * 60 / tune.tempo + voice.envelope.releaseSeconds;
    return seconds;
}

Tune ReadTune(const ContentEntry& entry) {
    Tune tune;
    tune.tempo = Positive(entry, "tempo");
    tune.loops = entry.Flag("loops");
    for (const ContentEntry& voice : entry.List("voices")) tune.voices.push_back(ReadVoice(voice));
    bool sounds = false;
    for (const Tune::Voice& voice : tune.voices)
        for (const Tune::Note& note : voice.notes) sounds = sounds || (note.fromHz > 0 && voice.level > 0);
    if (!sounds) entry.Fail("voices: the tune has no note to hear");
    if (tune.seconds() > ContentLimits::kSoundSeconds)
        entry.Fail("voices: the tune lasts more than " + Seconds(ContentLimits::kSoundSeconds));
    if (RenderedSeconds(tune) > ContentLimits::kRenderedSeconds)
        entry.Fail("voices: the notes ring for " + Seconds(RenderedSeconds(tune)) + ", their releases counted; a " +
                   "sound may ring for at most " + Seconds(ContentLimits::kRenderedSeconds));
    if (tune.seconds() < 0.001) entry.Fail("voices: the tune is too short to hear");
    return tune;
}

// A sound file in the content folder, read whole: an error names the
// entry and the file.
AudioClip ReadFile(const ContentEntry& entry, const std::string& directory) {
    std::string bytes = Content::ReadNamedFile(entry, "file", directory, ContentLimits::kSoundFileBytes);
    std::string why;
    AudioClip clip = WavReader::Decode(bytes, why);
    const std::string what = "file: " + directory + "/" + entry.String("file");
    // The decoder reports failure through `why`, so the clip's length is looked at only once that
    // is known to be empty.
    if (!why.empty()) entry.Fail(what + ": " + why);
    if (clip.seconds() > ContentLimits::kSoundSeconds)
        entry.Fail(what + ": lasts more than " + Seconds(ContentLimits::kSoundSeconds));
    return clip;
}

// The bytes the sound's samples take once made.
int64_t SampleBytes(const SoundsContent& content, const std::string& sound) {
    if (auto file = content.files.find(sound); file != content.files.end())
        return int64_t(file->second.size() * sizeof(float));
    const Tune& tune = content.tunes.at(sound);
    double release = 0;
    for (const Tune::Voice& voice : tune.voices) release = std::max(release, voice.envelope.releaseSeconds);
    // A tune that does not loop is counted with its longest release as a tail, a looping one
    // without it. Two seconds with a 0.5 s release count as 2.5 * kSampleRate samples, or 2 *
    // kSampleRate when looping.
    double seconds = tune.seconds() + (tune.loops ? 0 : release);
    return int64_t(seconds * Mixer::kSampleRate) * int64_t(sizeof(float));
}

SoundsContent::Use ReadUse(const ContentEntry& entry, const SoundsContent& content) {
    SoundsContent::Use use{entry.String("sound"), ReadUnit(entry, "level")};
    // SoundBank::Sound relies on this check: its tunes.at() would throw for a name that is in
    // neither map.
    if (!content.tunes.count(use.sound) && !content.files.count(use.sound))
        entry.Fail("sound: \"" + use.sound + "\" is none of the sounds");
    return use;
}

SoundsContent::EngineTone ReadEngineTone(const ContentEntry& entry) {
    SoundsContent::EngineTone tone;
    tone.idlePitch = float(Positive(entry, "idlePitch"));
    tone.topPitch = float(Positive(entry, "topPitch"));
    if (tone.topPitch > 8) entry.Fail("topPitch: must be at most 8");
    tone.idleVolume = ReadUnit(entry, "idleVolume");
    tone.topVolume = ReadUnit(entry, "topVolume");
    return tone;
}

}  // namespace

std::string SoundsContent::HitSound(size_t i) { return "hitSounds[" + std::to_string(i) + "]"; }

SoundsContent SoundsContent::Load() {
    return Content::Load("sounds.json").ReadAll([](const Content& file) { return Read(file, Content::Directory()); });
}

SoundsContent SoundsContent::Read(const Content& file, const std::string& directory) {
    SoundsContent content;
    int64_t memory = 0;
    for (const ContentEntry& sound : file.root().List("sounds")) {
        std::string name = sound.String("name");
        // Names are unique across both maps, because a use gives only the name and files are
        // looked up before tunes.
        if (content.tunes.count(name) || content.files.count(name)) sound.Fail("name: \"" + name + "\" is used twice");
        if (sound.Has("file")) content.files[name] = ReadFile(sound, directory);
        else if (sound.Has("voices")) content.tunes[name] = ReadTune(sound);
        else sound.Fail("needs \"file\" (a WAV file) or \"voices\" (a tune)");
        // The total grows with every sound in the list, whether a use names it or not, and the
        // error falls on the first one that goes over the limit. The shift by 20 turns bytes into
        // whole MiB, rounding down.
        memory += SampleBytes(content, name);
        if (memory > ContentLimits::kSoundMemoryBytes)
            sound.Fail("the sounds up to this one take " + std::to_string(memory >> 20) + " MiB once made; all of " +
                       "them may take at most " + std::to_string(ContentLimits::kSoundMemoryBytes >> 20) + " MiB");
    }
    ContentEntry play = file.root()["play"];
    // From here on `content` must hold the finished list of sounds, as ReadUse looks names up in
    // it.
    for (const char* name : kSingleUses) content.uses[name] = ReadUse(play[name], content);
    // The engine entry serves twice: as a use with a sound and level, and as the source of the
    // pitch and volume range.
    content.engine = ReadEngineTone(play[kEngine]);
    std::vector<ContentEntry> hits = play.List("hitSounds");
    if (hits.empty()) play.Fail("hitSounds: needs at least one sound");
    for (size_t i = 0; i < hits.size(); ++i) content.uses[HitSound(i)] = ReadUse(hits[i], content);
    content.hitSounds = hits.size();
    return content;
}

}  // namespace brenko
