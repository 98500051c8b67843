/*
 * Checks the game's sound content: the shipped sounds load and can be heard, a WAV file named by
 * the content is played, and bad content is refused with a message that names the entry. For the
 * bad cases an edit copies the shipped content into a temporary folder and changes sounds.json
 * there, SoundsContent::Load reads that copy, and the text of its error is matched. Where clips
 * are needed, the loaded content goes to a SoundBank, which finds them by name. An edit starts
 * again from the shipped files, so edits do not add up, while files written under new names stay.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>

#include "Heard.h"
#include "platform/engine/audio/WavWriter.h"
#include "content/ContentLimits.h"
#include "scenes/SoundBank.h"
#include "scenes/SoundsContent.h"
#include "support/EditedContent.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A valid envelope without a release tail, so a tune that uses it can be refused only for its
// length in memory.
const nlohmann::json kEnvelopeOfTest = {{"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 0}};

class SoundsContentTest : public EditedContentTest {
protected:
    void Write(const std::string& pointer, const nlohmann::json& value) { Edit("sounds.json", pointer, value); }
    // Gives "loaded" when nothing is thrown, so a case that is wrongly accepted fails its match
    // and shows why. Only a ContentError is caught; another exception fails the test by itself.
    std::string LoadError() { return ErrorOf([] { SoundsContent::Load(); }); }
    // The menu music, made a file sound reading `file` at `level`.
    void UseFile(const std::string& file, double level = 0.8) {
        // The file and the level are changed in one edit, because a second Edit would copy the
        // shipped sounds.json over the first change.
        Edit("sounds.json", [&](nlohmann::json& json) {
            // Replaces the whole entry, so the tune's voices are gone. The name stays that of the
            // shipped first sound, which the menu music refers to.
            json["sounds"][0] = {{"name", "harbour_lights"}, {"file", file}};
            json["play"]["menuMusic"]["level"] = level;
        });
    }
    void WriteFile(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a test goes on to load it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

TEST_F(SoundsContentTest, EveryShippedSoundOfTheGameIsThereAndHeard) {
    auto content = std::make_shared<const SoundsContent>(SoundsContent::Load());
    SoundBank bank(content);
    EXPECT_GE(content->hitSounds, 1u);
    // Ten fixed uses plus one for each hit sound; a new fixed use has to raise the ten.
    ASSERT_EQ(content->uses.size(), 10 + content->hitSounds);
    for (const auto& [name, use] : content->uses) {
        const AudioClip* clip = bank.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->seconds(), 0.01) << name;
        // The peak counts together with the gain: samples that peak at 0.5 with a gain of 0.08
        // reach 0.04 and fail as too quiet.
        EXPECT_GT(Heard::Peak(*clip->samples) * clip->gain, 0.05) << name << " is heard";
        EXPECT_LE(Heard::Peak(*clip->samples) * clip->gain, 1) << name << " is not clipped";
    }
    // Compares addresses, not samples: the second call must return the clip that the first one
    // made.
    EXPECT_EQ(bank.Find(SoundsContent::kClick), bank.Find(SoundsContent::kClick)) << "made once";
    EXPECT_EQ(bank.Find("no such clip"), nullptr);
}

// Clips made ahead on other threads are the very clips made at first use,
// so a mix is the same whichever way its clips were made; a bank that is
// prepared and then dropped waits for what it started.
TEST_F(SoundsContentTest, PreparedClipsAreTheClipsMadeAtFirstUse) {
    auto content = std::make_shared<const SoundsContent>(SoundsContent::Load());
    SoundBank prepared(content), atFirstUse(content);
    prepared.Prepare();
    prepared.Prepare();  // once is enough; again changes nothing
    for (const auto& [name, use] : content->uses) {
        const AudioClip* ahead = prepared.Find(name);
        const AudioClip* now = atFirstUse.Find(name);
        ASSERT_NE(ahead, nullptr) << name;
        // The banks hold clips of their own, so the samples are compared by value, and exactly,
        // with no tolerance.
        EXPECT_EQ(*ahead->samples, *now->samples) << name;
        EXPECT_EQ(ahead->gain, now->gain) << name;
    }
    // The temporary bank is destroyed at the end of this statement, when its clips may still be in
    // the making.
    SoundBank(content).Prepare();
}

TEST_F(SoundsContentTest, TheMusicGoesRoundAndTheEffectsDoNot) {
    SoundsContent content = SoundsContent::Load();
    // Two lookups: the use gives the name of its sound, and that name finds the tune. `at` throws
    // on a missing key, so a renamed sound fails here instead of passing as a default tune.
    for (const char* music : {SoundsContent::kMenuMusic, SoundsContent::kPlayMusic, SoundsContent::kEngine})
        EXPECT_TRUE(content.tunes.at(content.uses.at(music).sound).loops) << music;
    for (const char* effect : {SoundsContent::kClick, SoundsContent::kCarCrash, SoundsContent::kVictory})
        EXPECT_FALSE(content.tunes.at(content.uses.at(effect).sound).loops) << effect;
}

TEST_F(SoundsContentTest, ADesignersWavFileIsPlayedAtItsLevel) {
    UseFile("theme.wav", 0.5);
    std::string path = (dir / "theme.wav").string(), why;
    {
        auto wav = WavWriter::Create(path, 22050, why);
        // One second of stereo: 2 * 22050 samples are 22050 frames, at half of full scale. The
        // writer's block ends before the content is loaded.
        std::vector<int16_t> frames(2 * 22050, 16384);
        wav->Write(frames);
    }
    auto content = std::make_shared<const SoundsContent>(SoundsContent::Load());
    SoundBank bank(content);
    const AudioClip* clip = bank.Find(SoundsContent::kMenuMusic);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->rate, 22050);
    // The size counts frames, not samples, so it is half the length of the vector written above.
    EXPECT_EQ(clip->size(), 22050u);
    EXPECT_FLOAT_EQ(clip->gain, 0.5f);
}

TEST_F(SoundsContentTest, ASoundFileThatIsMissingNotAudioOrEmptyNamesTheFileAndTheEntry) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;
    };
    UseFile("missing.wav");
    WriteFile("notes.txt", "a sound file in name only");
    // The lengths are passed because these literals hold zero bytes, and a string made from a bare
    // literal would end at the first one. The header is complete but announces no data, so the
    // file gets past the format check and fails only for being empty.
    std::string empty = "RIFF" + std::string("\x24\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0\1\0\1\0", 8) +
                        std::string("\x44\xAC\0\0\x88\x58\1\0\2\0\x10\0", 12) + "data" + std::string(4, '\0');
    WriteFile("empty.wav", empty);
    for (const Case& c : {Case{"missing.wav", "", "cannot be read"}, Case{"notes.txt", "", "is not a WAV sound file"},
                          Case{"empty.wav", "", "holds no sound"}}) {
        // The edit copies the shipped files again but leaves notes.txt and empty.wav in place, as
        // it overwrites only files of the same name.
        UseFile(c.file);
        std::string error = LoadError();
        EXPECT_THAT(error, HasSubstr("sounds.json: sounds[0]: file: "));
        EXPECT_THAT(error, HasSubstr((dir / c.file).string()));
        EXPECT_THAT(error, HasSubstr(c.why));
    }
}

// A file that the content names goes through a data file's checks: no
// folder, device or pipe is read (none hangs or aborts the start), and a
// file past its cap is refused by its size, each naming the entry and file.
TEST_F(SoundsContentTest, ANamedFileThatIsNoSoundFileIsAContentErrorNamingIt) {
    fs::create_directory(dir / "folder");
    // Opening a pipe for reading blocks until someone writes to it, so the loader has to look at
    // the kind of file before it opens it, or this test hangs.
    ASSERT_EQ(mkfifo((dir / "pipe.wav").c_str(), 0644), 0);
    // One byte over the cap, and not a WAV file either: the expected message is about size, so
    // size has to be checked before format.
    WriteFile("huge.wav", std::string(ContentLimits::kSoundFileBytes + 1, '\0'));
    std::string why;
    {
        // Longer than a sound may last, in a file well within its cap.
        auto wav = WavWriter::Create((dir / "long.wav").string(), 100, why);
        // 301 seconds at 100 frames a second are 30100 stereo frames, about 120 KB, so only the
        // length can be at fault.
        wav->Write(std::vector<int16_t>(2 * 100 * (int(ContentLimits::kSoundSeconds) + 1), 1000));
    }
    struct Case {
        const char* file;
        const char* why;
    };
    // The chain of ".." climbs to the root, where further ones have no effect, so it works while
    // the temporary folder is at most eight levels deep. The limits are spelled out in the
    // expected texts, so a changed limit needs a change here too.
    for (const Case& c : {Case{"", "file: names no file"}, Case{".", "is a directory"},
                          Case{"folder", "is a directory"}, Case{"pipe.wav", "is not a regular file"},
                          Case{"../../../../../../../../dev/zero", "is not a regular file"},
                          Case{"huge.wav", "bytes; at most 16777216 are allowed"},
                          Case{"long.wav", "lasts more than 300 seconds"}}) {
        UseFile(c.file);
        std::string error = LoadError();
        EXPECT_THAT(error, HasSubstr("sounds.json: sounds[0]: file: ")) << c.file;
        EXPECT_THAT(error, HasSubstr(c.why)) << c.file;
    }
}

// What a tune may ask of the synthesizer and of memory is bounded, so that
// no content makes the first frame of a sound render for seconds.
TEST_F(SoundsContentTest, ATuneBeyondTheSoundLimitsIsAContentError) {
    const nlohmann::json longRelease = {{"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 60}};
    std::string manyNotes;
    for (int i = 0; i < 100; ++i) manyNotes += "C4:0.01 ";
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {"NotesTimesRepeats",
              [&](nlohmann::json& j) { j["sounds"][0]["voices"][0]["notes"] = manyNotes, j["sounds"][0]["voices"][0]["times"] = 1000; },
              "100 notes 1000 times are 100000 notes; a voice plays at most 20000"},
             {"LongRelease", [&](nlohmann::json& j) { j["sounds"][0]["voices"][0]["envelope"] = longRelease; },
              "release: must be from 0 to 10 seconds"},
             {"RingsTooLong",
              [&](nlohmann::json& j) {
                  // 100 notes 100 times are 10000, under the cap of 20000, and a release of 10 is
                  // the longest allowed, so neither of those checks answers first. Ten thousand
                  // tails of 10 seconds come to 100000 seconds of ringing, far over 900.
                  j["sounds"][0]["voices"][0]["notes"] = manyNotes;
                  j["sounds"][0]["voices"][0]["times"] = 100;
                  j["sounds"][0]["voices"][0]["envelope"]["release"] = 10;
              },
              "a sound may ring for at most 900 seconds"},
             {"PastTheMemoryBudget",
              [&](nlohmann::json& j) {
                  // Each tune stretches one four-beat note at tempo 1 and passes the limits for a
                  // single sound; only the six together break the budget. Nothing in "play" uses
                  // them, so the budget covers sounds that are merely listed.
                  for (int i = 0; i < 6; ++i) {
                      nlohmann::json tune = j["sounds"][0];
                      // Names must differ, or the check for a name used twice would refuse the
                      // content first.
                      tune["name"] = "long" + std::to_string(i);
                      tune["tempo"] = 1;
                      tune["voices"] = {{{"wave", "sine"}, {"level", 0.5}, {"envelope", kEnvelopeOfTest}, {"notes", "C4:4"}}};
                      j["sounds"].push_back(tune);
                  }
              },
              "MiB once made; all of them may take at most 64 MiB"}}) {
        Edit("sounds.json", c.edit);
        EXPECT_THAT(LoadError(), HasSubstr(c.why)) << c.name;
    }
}

class SoundsContentErrorTest : public SoundsContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(SoundsContentErrorTest, NamesTheFileAndTheEntry) {
    Write(GetParam().pointer, GetParam().value);
    std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr("sounds.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// Valid values, so that in the table below the rests are the only thing wrong with the OnlyRests
// tune.
const nlohmann::json kEnvelope = {{"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 0}};

// Each row breaks one entry of otherwise shipped content. Empty lists are written as
// json::array(), since empty braces would give null, which is a different error. Row names become
// test names, so they must be unique and hold only letters, digits and underscores. Counts sit
// just past the limit where there is one: 65 hit sounds against 64.
INSTANTIATE_TEST_SUITE_P(
    Entries, SoundsContentErrorTest,
    ::testing::Values(
        BadEntry{"UnknownSound", "/play/click/sound", "clik", "play.click: sound: \"clik\" is none of the sounds"},
        BadEntry{"LevelTooHigh", "/play/carCrash/level", 1.5, "play.carCrash: level: must be from 0 to 1"},
        BadEntry{"NoHitSounds", "/play/hitSounds", nlohmann::json::array(), "play: hitSounds: needs at least one sound"},
        BadEntry{"TooManyHitSounds", "/play/hitSounds",
                 nlohmann::json(std::vector<nlohmann::json>(65, {{"sound", "thud_low"}, {"level", 0.8}})),
                 "play.hitSounds: holds 65 items; at most 64 are allowed"},
        BadEntry{"NoShot", "/play/shot", nullptr, "play.shot: expected an object"},
        BadEntry{"EnginePitchTooHigh", "/play/engine/topPitch", 20, "play.engine: topPitch: must be at most 8"},
        BadEntry{"NoVoices", "/sounds/0/voices", nlohmann::json::array(), "sounds[0]: voices: the tune has no note to hear"},
        BadEntry{"OnlyRests", "/sounds/0/voices",
                 nlohmann::json::array({{{"wave", "sine"}, {"level", 0.5}, {"envelope", kEnvelope}, {"notes", "r r:2"}}}),
                 "sounds[0]: voices: the tune has no note to hear"},
        BadEntry{"NoNotes", "/sounds/0/voices/0/notes", " | ", "sounds[0].voices[0]: notes: there are none"},
        BadEntry{"NotANote", "/sounds/0/voices/0/notes", "C4 H4", "sounds[0].voices[0]: notes: \"H4\" is no note"},
        BadEntry{"NoLength", "/sounds/0/voices/0/notes", "C4:0", "notes: \"C4:0\" has no length in beats"},
        BadEntry{"UnknownWave", "/sounds/0/voices/0/wave", "organ", "wave: \"organ\" is none of sine"},
        BadEntry{"NoTempo", "/sounds/0/tempo", 0, "sounds[0]: tempo: must be above 0"},
        BadEntry{"NeitherFileNorTune", "/sounds/0", {{"name", "harbour_lights"}},
                 "sounds[0]: needs \"file\" (a WAV file) or \"voices\" (a tune)"},
        BadEntry{"TwoOfOneName", "/sounds/1/name", "harbour_lights", "sounds[1]: name: \"harbour_lights\" is used twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
