/*
 * Drives a whole Engine, with settings in memory, one frame at a time and checks the samples its
 * mixer hands to a recording output. A test puts a made clip in the library under a name, creates
 * a source that refers to it by that name, plays it, runs frames and then reads the end, the start
 * or the whole of the recording. Steady clips show loudness, since their level doesn't depend on
 * the place in the clip; ramps show position, since each level belongs to one place. Clips,
 * volumes and listeners have to be set up before the frame that should be heard with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "platform/engine/audio/Mixer.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;
// Stereo frames in one engine frame at 60 fps: 800 at a rate of 48000. Counting back this many
// from the end of the recording finds the first sample of the latest engine frame, as long as that
// frame lasted kFrame.
constexpr size_t kFramesPerFrame = Mixer::kSampleRate / 60;

// Clips made in the test; it counts the look-ups, to show that nothing is
// looked up while nothing hears the mix.
class TestLibrary : public ClipLibrary {
public:
    std::map<std::string, AudioClip> clips;
    int lookUps = 0;

    // An unknown name gives null. The pointer leads into the map, whose entries stay put when
    // others are added, so it holds until that entry is erased.
    const AudioClip* Find(const std::string& name) override {
        ++lookUps;
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : &it->second;
    }
};

// The mix as the output got it: the left channel, as levels, and whether
// the right one is the same; the right channel too.
class Recorder : public AudioOutput {
public:
    std::vector<float> heard;
    std::vector<float> heardRight;
    std::vector<size_t> framesPerWrite;
    // Covers every write so far: one differing pair makes it false for the rest of the test.
    bool channelsAgree = true;

    // The span alternates left and right, so it holds half as many frames as values. Dividing by
    // 32767 makes the highest 16-bit value read as exactly 1.
    void Write(std::span<const int16_t> stereoFrames) override {
        framesPerWrite.push_back(stereoFrames.size() / 2);
        for (size_t i = 0; i + 1 < stereoFrames.size(); i += 2) {
            channelsAgree = channelsAgree && stereoFrames[i] == stereoFrames[i + 1];
            heard.push_back(float(stereoFrames[i]) / 32767);
            heardRight.push_back(float(stereoFrames[i + 1]) / 32767);
        }
    }
    // Empties the left channel only. The right channel, the write sizes and channelsAgree keep
    // what they had, so after this the two channels no longer line up by index.
    std::vector<float> Take() { return std::exchange(heard, {}); }
};

AudioClip Clip(std::vector<float> samples, int rate = Mixer::kSampleRate, float gain = 1) {
    return AudioClip{rate, std::make_shared<std::vector<float>>(std::move(samples)), gain};
}

// A steady level for `seconds`.
AudioClip Steady(float level, double seconds) {
    return Clip(std::vector<float>(size_t(seconds * Mixer::kSampleRate), level));
}

// A ramp 0, 1, 2 ... (scaled) that tells where in the clip a sample came from.
AudioClip Counting(size_t count) {
    // Sample i is i / count, so the level is the share of the clip gone through and stays below 1.
    // In a four-second ramp, one second in reads 0.25.
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = float(i) / float(count);
    return Clip(std::move(samples));
}

class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        // The library is shared with the engine, while the recorder is lent by reference and stays
        // a member of the fixture. This runs in the constructor body, when all the members
        // declared below are already built.
        engine.audio.SetLibrary(library);
        engine.audio.AddOutput(recorder);
    }

    // The object takes the clip's name too. The source belongs to the engine's object, and a test
    // has to call Play on it before it expects sound.
    AudioSource& Source(const std::string& clip) {
        auto& source = engine.CreateObject(clip)->AddComponent<AudioSource>();
        source.clip = clip;
        return source;
    }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    // Left channel only. It is also 0 when nothing is recorded, as right after Take.
    float Last() const { return recorder.heard.empty() ? 0 : recorder.heard.back(); }

    Engine engine{std::make_unique<MemorySettings>()};
    std::shared_ptr<TestLibrary> library = std::make_shared<TestLibrary>();
    Recorder recorder;
};

struct LevelCase {
    const char* name;
    float volume, master, clipGain;
    float heard;
};

// MixerTest is already a Test, so the parameter comes in through WithParamInterface; TestWithParam
// would bring in a second Test base.
class MixerLevels : public MixerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MixerLevels, EachSourceIsHeardAtItsVolumeTimesTheMasterVolume) {
    const LevelCase& c = GetParam();
    library->clips["tone"] = Steady(0.5f, 1);
    library->clips["tone"].gain = c.clipGain;
    AudioSource& source = Source("tone");
    source.volume = c.volume;
    engine.masterVolume = c.master;
    source.Play();
    // A volume change takes one frame to glide, so the last sample of a second frame shows the
    // settled level.
    Frames(2);
    EXPECT_NEAR(Last(), c.heard, 1e-4) << c.name;
    EXPECT_TRUE(recorder.channelsAgree);
}

INSTANTIATE_TEST_SUITE_P(
    Mixer, MixerLevels,
    ::testing::Values(LevelCase{"Full", 1, 1, 1, 0.5f}, LevelCase{"HalfVolume", 0.5f, 1, 1, 0.25f},
                      LevelCase{"HalfMaster", 1, 0.5f, 1, 0.25f}, LevelCase{"Both", 0.5f, 0.5f, 1, 0.125f},
                      LevelCase{"ClipLevel", 1, 1, 0.4f, 0.2f}, LevelCase{"MasterOff", 1, 0, 1, 0},
                      LevelCase{"LoudVolumeIsFull", 3, 1, 1, 0.5f}, LevelCase{"NegativeIsSilent", -1, 1, 1, 0},
                      LevelCase{"NanIsSilent", 1, std::numeric_limits<float>::quiet_NaN(), 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, SourcesAddUpAndTheSumIsHeldWithinFullScale) {
    library->clips["a"] = Steady(0.3f, 1);
    library->clips["b"] = Steady(0.2f, 1);
    library->clips["loud"] = Steady(0.9f, 1);
    Source("a").Play();
    Source("b").Play();
    Frames(1);
    EXPECT_NEAR(Last(), 0.5f, 1e-4);
    // The sum is now 0.3 + 0.2 + 0.9 = 1.4. Cut down to 16 bits without a limit it would wrap to
    // about -0.6, a loud crack.
    Source("loud").Play();
    Frames(1);
    EXPECT_NEAR(Last(), 1.0f, 1e-4) << "a mix over full scale is clipped, not wrapped round";
}

// At 48000 samples a second, 7 fps needs 6857.14 a frame. Rounding each frame down would give
// 47999 in a second, so the fraction has to be carried from frame to frame. No source plays here:
// silent frames are written as well, and they keep the output in step with the clock.
TEST_F(MixerTest, EachFrameHoldsItsShareOfTheRealClockAtAnyFrameRate) {
    for (int fps : {60, 7, 144}) {
        recorder.framesPerWrite.clear();
        Frames(fps, 1.0 / fps);
        size_t total = 0;
        for (size_t frames : recorder.framesPerWrite) {
            total += frames;
            EXPECT_NEAR(double(frames), double(Mixer::kSampleRate) / fps, 1.0) << fps << " fps";
        }
        EXPECT_EQ(total, size_t(Mixer::kSampleRate)) << "one second of frames at " << fps << " fps";
    }
}

TEST_F(MixerTest, APausedSourceGoesOnFromItsPlaceAndAStoppedOneFromTheStart) {
    // Four seconds is longer than the test plays, so no silence here comes from the clip running
    // out.
    library->clips["count"] = Counting(Mixer::kSampleRate * 4);
    AudioSource& source = Source("count");
    source.Play();
    Frames(30);
    float before = Last();
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    Frames(60);
    EXPECT_EQ(Last(), 0) << "paused is silent";
    source.Play();
    Frames(1);
    // The first sample of the newest frame is compared. On this ramp the tolerance of 1e-3 is 192
    // samples at 48000, under a quarter of a frame, so being one frame out would fail.
    EXPECT_NEAR(recorder.heard[recorder.heard.size() - kFramesPerFrame], before, 1e-3)
        << "play after a pause goes on where it stopped";
    source.Stop();
    Frames(1);
    source.Play();
    Frames(1);
    EXPECT_NEAR(recorder.heard[recorder.heard.size() - kFramesPerFrame], 0, 1e-3) << "play after stop starts again";
    // No Pause or Stop comes first. Going on would read about 800 / 192000 = 0.004 here, which the
    // tolerance tells from a restart at 0.
    source.Play();
    Frames(1);
    EXPECT_NEAR(recorder.heard[recorder.heard.size() - kFramesPerFrame], 0, 1e-3) << "play while playing restarts";
}

TEST_F(MixerTest, AClipWithoutLoopPlaysOutAndIsSilentButStillPlaying) {
    library->clips["blip"] = Steady(0.5f, 0.1);
    AudioSource& source = Source("blip");
    source.Play();
    // Twelve frames are 0.2 seconds, twice the clip, so about half the samples sound and the rest
    // are silent.
    Frames(12);
    std::vector<float> heard = recorder.Take();
    size_t sounding = size_t(std::count_if(heard.begin(), heard.end(), [](float s) { return s > 0.4f; }));
    EXPECT_NEAR(double(sounding), 0.1 * Mixer::kSampleRate, 2);
    EXPECT_EQ(heard.back(), 0);
    // Running out doesn't end playing, so isPlaying can't be used to learn that a clip has
    // finished.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(MixerTest, ALoopingClipGoesRoundWithoutAGap) {
    // 1000 is not a multiple of the 800 samples in a frame, so the joins at samples 1000 and 2000
    // fall inside a frame and not at the edge of a write.
    library->clips["count"] = Counting(1000);
    AudioSource& source = Source("count");
    source.loop = true;
    source.Play();
    Frames(3);
    std::vector<float> heard = recorder.Take();
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_NEAR(heard[i], float(i % 1000) / 1000, 1e-3) << "sample " << i;
}

struct SeamCase {
    const char* name;
    float pitch;
    int clipRate;
};

class MixerSeams : public MixerTest, public ::testing::WithParamInterface<SeamCase> {};

// Read between its samples, a looping clip's last sample leads into its
// first: a steady clip stays steady through every seam, with no dip or click.
TEST_P(MixerSeams, ALoopingClipReadBetweenItsSamplesJoinsItsEndToItsStart) {
    // With four samples the join comes round often: every 8 output samples at half pitch. At place
    // 3.5 the mixer has to blend the last sample with the first; blending with silence would give
    // 0.25 in place of 0.5.
    library->clips["hum"] = Clip(std::vector<float>(4, 0.5f), GetParam().clipRate);
    AudioSource& source = Source("hum");
    source.loop = true;
    source.pitch = GetParam().pitch;
    source.Play();
    Frames(2);
    std::vector<float> heard = recorder.Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(*std::min_element(heard.begin(), heard.end()), 0.5f, 1e-4);
    EXPECT_NEAR(*std::max_element(heard.begin(), heard.end()), 0.5f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerSeams,
                         ::testing::Values(SeamCase{"HalfPitch", 0.5f, Mixer::kSampleRate},
                                           SeamCase{"OddPitch", 0.3f, Mixer::kSampleRate},
                                           SeamCase{"FasterThanMade", 1.5f, Mixer::kSampleRate},
                                           SeamCase{"HalfRateClip", 1, Mixer::kSampleRate / 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unheard, a source still goes through its clip at its pitch (within the
// pitch's range), and is heard from there once something listens.
struct UnheardCase {
    const char* name;
    float pitch;
    // The place in the clip, in seconds, after one second of frames.
    double secondsIn;
};

class MixerUnheard : public MixerTest, public ::testing::WithParamInterface<UnheardCase> {};

TEST_P(MixerUnheard, ASourceNobodyHearsMovesOnAtItsPitch) {
    engine.audio.RemoveOutput(recorder);
    // Long enough for the fastest case: pitch 12 is held to 8, which takes it 8 seconds in. The
    // level heard is then the place divided by 16, so double pitch reads 2 / 16 = 0.125.
    library->clips["count"] = Counting(Mixer::kSampleRate * 16);
    AudioSource& source = Source("count");
    source.pitch = GetParam().pitch;
    source.Play();
    Frames(60);
    EXPECT_NEAR(source.time(), GetParam().secondsIn, 1e-6);
    engine.audio.AddOutput(recorder);
    Frames(1);
    EXPECT_NEAR(recorder.heard.front(), GetParam().secondsIn / 16, 1e-3) << "heard from where it has got to";
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerUnheard,
                         ::testing::Values(UnheardCase{"Double", 2, 2}, UnheardCase{"Half", 0.5f, 0.5},
                                           UnheardCase{"AboveTheTopPitch", 12, 8},
                                           UnheardCase{"NoNumber", std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, PitchAndTheClipsOwnRateSetHowFastItIsRead) {
    library->clips["double"] = Counting(Mixer::kSampleRate * 4);
    // Four seconds of ramp at 24000, so one second in reads 0.25. Read at the mixer's own rate, it
    // would be two seconds in and read 0.5.
    library->clips["half-rate"] = Clip(*Counting(24000 * 4).samples, 24000);
    AudioSource& faster = Source("double");
    faster.pitch = 2;
    faster.Play();
    Frames(60);
    EXPECT_NEAR(faster.time(), 2.0, 1e-6);
    EXPECT_NEAR(Last(), 2.0f / 4, 1e-3);
    // Last reads the sum of all sources, so the first one has to be silent before the second is
    // measured.
    faster.Stop();
    recorder.Take();
    AudioSource& slow = Source("half-rate");
    slow.Play();
    Frames(60);
    EXPECT_NEAR(Last(), 1.0f / 4, 1e-3) << "a 24 kHz clip is heard at its own speed";
}

TEST_F(MixerTest, AVolumeChangeGlidesOverOneFrame) {
    library->clips["tone"] = Steady(0.5f, 1);
    AudioSource& source = Source("tone");
    source.Play();
    Frames(1);
    source.volume = 0;
    Frames(1);
    std::vector<float> frame(recorder.heard.end() - kFramesPerFrame, recorder.heard.end());
    // A jump straight to 0 would click, so the frame has to start near the old level of 0.5 and
    // reach the new one exactly by its last sample.
    EXPECT_GT(frame.front(), 0.45f);
    EXPECT_EQ(frame.back(), 0);
    // Rising when read backwards means never rising when read forwards.
    EXPECT_TRUE(std::is_sorted(frame.rbegin(), frame.rend())) << "the level falls steadily";
}

TEST_F(MixerTest, AListenerThatIsOffMutesNothing) {
    library->clips["tone"] = Steady(0.5f, 1);
    engine.CreateObject("Camera")->AddComponent<AudioListener>().SetEnabled(false);
    Source("tone").Play();
    Frames(1);
    EXPECT_NEAR(Last(), 0.5f, 1e-4);
}

// A source 5 m from an ear at the origin, or above it, heard through a
// listener facing `listenerYaw` degrees (0 along +z, 90 along +x, so +x is
// on its right at 0).
struct SideCase {
    const char* name;
    Vec3 sourceAt;
    bool positioned;
    Vec3 listenerAt;
    float listenerYaw;
    float left, right;  // of the source's full level
};

class MixerSides : public MixerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(MixerSides, APositionedSourceIsSofterOnlyInTheEarAwayFromIt) {
    const SideCase& c = GetParam();
    library->clips["tone"] = Steady(0.5f, 1);
    engine.CreateObject("Ears")->AddComponent<AudioListener>().transform().SetPose(
        {c.listenerAt, Quat::Euler({0, c.listenerYaw, 0})});
    AudioSource& source = Source("tone");
    source.positioned = c.positioned;
    source.transform().SetPosition(c.sourceAt);
    source.volume = 0.8f;
    engine.masterVolume = 0.5f;
    source.Play();
    Frames(2);
    // Clip level, source volume and master volume multiplied: 0.2. The sides scale this product
    // and don't replace it.
    const float full = 0.5f * 0.8f * 0.5f;
    EXPECT_NEAR(recorder.heard.back(), c.left * full, 1e-4) << c.name << ": left";
    EXPECT_NEAR(recorder.heardRight.back(), c.right * full, 1e-4) << c.name << ": right";
}

// Taken from the mixer, so the expected levels follow if the constant changes.
constexpr float kFar = Mixer::kFarEarAtTheSide;
// 45 degrees round: the far ear loses the sine of it of what it loses at the side.
const float kFarAt45 = 1 - (1 - kFar) * std::sqrt(0.5f);

// Only the direction on the level plane counts: a source 3 m higher at the side gives the same
// levels, and distance takes nothing off. Straight above there is no such direction, and both ears
// get the full level. In "ListenerPastIt" the listener stands at x = 10, which puts the source at
// x = 5 on its left.
INSTANTIATE_TEST_SUITE_P(
    Mixer, MixerSides,
    ::testing::Values(SideCase{"Right", {5, 0, 0}, true, {}, 0, kFar, 1},
                      SideCase{"Left", {-5, 0, 0}, true, {}, 0, 1, kFar},
                      SideCase{"Ahead", {0, 0, 5}, true, {}, 0, 1, 1},
                      SideCase{"Behind", {0, 0, -5}, true, {}, 0, 1, 1},
                      SideCase{"RightAndAhead", {5, 0, 5}, true, {}, 0, kFarAt45, 1},
                      SideCase{"LeftAndBehind", {-5, 0, -5}, true, {}, 0, 1, kFarAt45},
                      SideCase{"NotPositioned", {5, 0, 0}, false, {}, 0, 1, 1},
                      SideCase{"RightAndHigh", {5, 3, 0}, true, {}, 0, kFar, 1},
                      SideCase{"StraightAbove", {0, 4, 0}, true, {}, 0, 1, 1},
                      SideCase{"ListenerTurnedToIt", {5, 0, 0}, true, {}, 90, 1, 1},
                      SideCase{"ListenerTurnedRound", {5, 0, 0}, true, {}, 180, 1, kFar},
                      SideCase{"ListenerPastIt", {5, 0, 0}, true, {10, 0, 0}, 0, 1, kFar}),
    [](const auto& info) { return std::string(info.param.name); });

// There are two ways for a listener to be out of play, its component switched off or its object
// inactive, and both are present. Either one, if wrongly used, would soften the left ear.
TEST_F(MixerTest, WithNoActiveListenerAPositionedSourceIsHeardAlikeInBothEars) {
    library->clips["tone"] = Steady(0.5f, 1);
    engine.CreateObject("Ears")->AddComponent<AudioListener>().SetEnabled(false);
    GameObject* hidden = engine.CreateObject("HiddenEars");
    hidden->AddComponent<AudioListener>();
    hidden->SetActive(false);
    AudioSource& source = Source("tone");
    source.positioned = true;
    source.transform().SetPosition({5, 0, 0});
    source.Play();
    Frames(1);
    EXPECT_NEAR(Last(), 0.5f, 1e-4);
    EXPECT_TRUE(recorder.channelsAgree);
}

// North and south put the source on opposite sides, so the softer ear tells which listener was
// used. The one that is off comes first and has to be passed over; of the other two, the one made
// earlier wins.
TEST_F(MixerTest, TheFirstActiveListenerIsTheOneThatHears) {
    library->clips["tone"] = Steady(0.5f, 1);
    engine.CreateObject("Off")->AddComponent<AudioListener>().SetEnabled(false);
    engine.CreateObject("FacingNorth")->AddComponent<AudioListener>();
    engine.CreateObject("FacingSouth")->AddComponent<AudioListener>().transform().SetRotation(Quat::Euler({0, 180, 0}));
    AudioSource& source = Source("tone");
    source.positioned = true;
    source.transform().SetPosition({5, 0, 0});
    source.Play();
    Frames(1);
    EXPECT_NEAR(Last(), 0.5f * kFar, 1e-4);
    EXPECT_NEAR(recorder.heardRight.back(), 0.5f, 1e-4);
}

TEST_F(MixerTest, WithNothingListeningNothingIsMixedButSourcesMoveOn) {
    engine.audio.RemoveOutput(recorder);
    library->clips["count"] = Counting(Mixer::kSampleRate * 4);
    AudioSource& source = Source("count");
    source.Play();
    Frames(60);
    // The source's time moves on without its clip being looked up, so it can depend on neither the
    // clip's length nor its rate.
    EXPECT_EQ(library->lookUps, 0);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_NEAR(source.time(), 1.0, 1e-9);
    engine.audio.AddOutput(recorder);
    Frames(1);
    EXPECT_NEAR(recorder.heard.front(), 1.0f / 4, 1e-3) << "heard from where it has got to";
}

TEST_F(MixerTest, ASourceWithNoClipOfItsNameIsSilent) {
    Source("nothing").Play();
    Frames(1);
    // Needed before the next check, because all_of is true of an empty recording.
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_TRUE(std::all_of(recorder.heard.begin(), recorder.heard.end(), [](float s) { return s == 0; }));
}

}  // namespace
}  // namespace brenko
