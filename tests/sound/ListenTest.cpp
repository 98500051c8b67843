// What the speakers play, from the WAV files that the runner's `listen`
// writes: the music of each scene, the switches and volumes over it, the
// driven car's engine, a pedestrian's hit and Brenko's shot.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Heard.h"
#include "runner/RunnerFixture.h"
#include "support/FileSizeLimit.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

// A level the ear cannot miss, and one it cannot hear at all.
constexpr double kAudible = 0.01;

class ListenTest : public RunnerTest {
protected:
    // Plays `body` after `start` while listening, and returns what was heard.
    Heard Listen(const std::string& name, const std::string& start, const std::string& body) {
        std::string wav = (dir / (name + ".wav")).string();
        std::string script = Script(name + ".scn", start + "listen " + wav + "\n" + body);
        EXPECT_EQ(Run({script}), Runner::kPassed) << out.str();
        return Heard::FromFile(wav);
    }
};

// The play scene's first playable stage of mission `n`, the music playing
// at the volume the menu stores on its first start.
std::string PlayScene(int n) {
    return "pref float Music 1\nset LevelSelection.LevelNo " + std::to_string(n) +
           "\nload GamePlay\nframes 2\ncall GameManager.sKIpAnim\nframes 1\n";
}

// Mission 0 in the car, engine running, with the music off so that the
// engine is heard alone.
const std::string kDrivingQuietly = PlayScene(0) + "call GameManager.MusicOf\nframes 1\n";

TEST_F(ListenTest, TheFileIsSixteenBitStereoWithOneFpsthOfASecondAFrame) {
    std::string wav = (dir / "frames.wav").string();
    std::string script = Script("frames.scn", "load MainMenu\nlisten " + wav + "\nframes 30\nfps 7\nframes 7\nlisten off\nframes 10\n");
    ASSERT_EQ(Run({script}), Runner::kPassed) << out.str();
    WavReader::Format format;
    Heard heard = Heard::FromFile(wav, &format);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.rate, 48000);
    EXPECT_EQ(heard.samples.size(), size_t(48000 / 2 + 48000)) << "30 frames at 60 fps, then 7 at 7 fps, then off";
}

TEST_F(ListenTest, AFileThatCannotBeWrittenFailsTheLineAndNamesIt) {
    std::string wav = (dir / "no-such-folder" / "heard.wav").string();
    std::string script = Script("bad.scn", "load MainMenu\nlisten " + wav + "\nexpect scene == MainMenu\n");
    EXPECT_EQ(Run({script}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(script + ":2: listen " + wav + " got cannot write " + wav));
    EXPECT_THAT(out.str(), HasSubstr("(script stopped)"));
}

// A disk that takes no more fails the line that was running when a write
// failed, naming the file, and the header says what the file holds at
// every write: the sound before the failure reads back whole.
TEST_F(ListenTest, AWriteThatFailsFailsTheLineAndTheHeaderStaysTrue) {
    std::string full = Script("full.scn", "load MainMenu\nlisten /dev/full\nsay after\n");
    EXPECT_EQ(Run({full}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: listen /dev/full got cannot write /dev/full: the header cannot be written: "
                                     "No space left on device"));
    EXPECT_THAT(out.str(), Not(HasSubstr("after")));

    std::string wav = (dir / "limited.wav").string();
    std::string limited = Script("limited.scn", "load MainMenu\nlisten " + wav + "\nframes 10\nframes 60\nsay after\n");
    constexpr int kFrameBytes = 48000 / 60 * 4;
    {
        FileSizeLimit limit(44 + 20 * kFrameBytes + 100);
        EXPECT_EQ(Run({limited}), Runner::kFailed);
    }
    EXPECT_THAT(out.str(), HasSubstr(":4: listen " + wav + " got cannot write " + wav + ": File too large"));
    EXPECT_THAT(out.str(), Not(HasSubstr("after")));
    EXPECT_EQ(fs::file_size(wav), 44u + 20 * kFrameBytes) << "whole frames only";
    EXPECT_EQ(Heard::FromFile(wav).samples.size(), 20u * 48000 / 60) << "the header counts every frame on file";
}

TEST_F(ListenTest, TheMenuMusicPlaysAndItsSliderTakesEffectAtOnce) {
    Heard full = Listen("menu-full", "load MainMenu\nframes 1\n", "run 3\n");
    Heard half = Listen("menu-half", "load MainMenu\nframes 1\n", "run 1\nslide MainMenu.musicSlider 0.5\nrun 2\n");
    EXPECT_GT(Heard::Rms(full.Between(0, 3)), kAudible);
    EXPECT_EQ(full.Between(0, 1).size(), half.Between(0, 1).size());
    EXPECT_NEAR(Heard::Rms(half.Between(1 + kFrame, 3)) / Heard::Rms(full.Between(1 + kFrame, 3)), 0.5, 0.05)
        << "from the frame after the slider moved";
}

TEST_F(ListenTest, ThePlaySceneMusicPausesAtMusicOfAndPlaysOnFromThereAtMusicOn) {
    // Mission 1 starts on foot: the music is all there is to hear.
    std::string start = PlayScene(1);
    Heard paused = Listen("paused", start,
                          "run 2\npress GameManager.MusicOfBtn\nrun 1\npress GameManager.MusicOnBtn\nrun 1\n");
    Heard straight = Listen("straight", start, "run 3\n");
    EXPECT_GT(Heard::Rms(paused.Between(0, 2)), kAudible);
    EXPECT_EQ(Heard::Peak(paused.Between(2 + kFrame, 3)), 0) << "silent after MusicOf";
    std::span<const float> resumed = paused.Between(3 + kFrame, 4), onward = straight.Between(2 + kFrame, 3);
    ASSERT_EQ(resumed.size(), onward.size());
    EXPECT_TRUE(std::equal(resumed.begin(), resumed.end(), onward.begin())) << "it goes on where it paused";
}

TEST_F(ListenTest, TheMasterVolumeScalesEverythingHeard) {
    auto at = [&](const std::string& volume) {
        return Listen("master-" + volume, PlayScene(0), "slide GameManager.musicSlider " + volume + "\nrun 2\n");
    };
    Heard full = at("1"), half = at("0.5"), off = at("0");
    double fullLevel = Heard::Rms(full.Between(0, 2));
    EXPECT_GT(fullLevel, kAudible);
    EXPECT_NEAR(Heard::Rms(half.Between(0, 2)) / fullLevel, 0.5, 0.05);
    EXPECT_EQ(Heard::Peak(off.Between(0, 2)), 0);
}

TEST_F(ListenTest, VictorysVolumeZeroSilencesEverything) {
    Heard heard = Listen("victory", PlayScene(0), "run 1\ncall GameManager.complete\nrun 3\n");
    EXPECT_GT(Heard::Rms(heard.Between(0, 1)), kAudible) << "music and engine before";
    EXPECT_EQ(Heard::Peak(heard.Between(1 + kFrame, 4)), 0) << "nothing after, not even the banner's sting";
}

TEST_F(ListenTest, TheEnginesPitchAndLevelRiseWithSpeedAndItIdlesWhenStopped) {
    // Half a second at each speed, held each frame, so that the car goes
    // no further than the street it stands in.
    std::string body;
    // The last two past 120 km/h, near the Sparrow's top of 160.
    for (int kmh : {0, 40, 80, 130, 155})
        for (int frame = 0; frame < 30; ++frame)
            body += "set GameManager.playerRcc.speed " + std::to_string(kmh) + "\nframes 1\n";
    Heard heard = Listen("engine", kDrivingQuietly, body);
    std::span<const float> idle = heard.Between(0.05, 0.5), cruising = heard.Between(0.55, 1),
                           flat = heard.Between(1.05, 1.5), fast = heard.Between(1.55, 2),
                           nearTop = heard.Between(2.05, 2.5);
    EXPECT_GT(heard.CrossingsPerSecond(nearTop), 1.06 * heard.CrossingsPerSecond(fast)) << "flat past 120 km/h";
    EXPECT_GT(Heard::Rms(idle), kAudible) << "idling at a standstill";
    EXPECT_GT(heard.CrossingsPerSecond(cruising), 1.2 * heard.CrossingsPerSecond(idle));
    EXPECT_GT(heard.CrossingsPerSecond(flat), 1.2 * heard.CrossingsPerSecond(cruising));
    EXPECT_GT(Heard::Rms(cruising), Heard::Rms(idle));
    EXPECT_GT(Heard::Rms(flat), Heard::Rms(cruising));
}

TEST_F(ListenTest, TheEngineGoesQuietWhenThePlayerGetsOut) {
    Heard heard = Listen("out", kDrivingQuietly, "run 1\ncall GameManager.ToogleTpsControler true\nrun 1\n");
    EXPECT_GT(Heard::Rms(heard.Between(0, 1)), kAudible);
    EXPECT_EQ(Heard::Peak(heard.Between(1 + 2 * kFrame, 2)), 0);
}

TEST_F(ListenTest, APedestrianHitSounds) {
    std::string start = "set Splash.Device 1\n" + kDrivingQuietly + "set GameManager.playerRcc.speed 30\n";
    Heard hit = Listen("hit", start, "frames 30\nenter GameManager.currentPlayer tag:PeopleHit\nrun 1\n");
    Heard passed = Listen("passed", start, "frames 30\nrun 1\n");
    ASSERT_EQ(hit.samples.size(), passed.samples.size());
    std::vector<float> difference(hit.samples.size());
    for (size_t i = 0; i < difference.size(); ++i) difference[i] = hit.samples[i] - passed.samples[i];
    Heard added{hit.rate, difference};
    EXPECT_EQ(Heard::Peak(added.Between(0, 0.5)), 0) << "the same before the hit";
    EXPECT_GT(Heard::Peak(added.Between(0.5, 1)), 0.05) << "the hit sound on top of the engine";
}

TEST_F(ListenTest, AShotIsHeard) {
    // Mission 4 on foot with the music off: silent until Brenko, put 8 m
    // from a soldier, fires at it.
    std::string start = PlayScene(4) + "call GameManager.MusicOf\nframes 1\n";
    Heard heard = Listen("shot", start, "run 1\nplace GameManager.Brenko @name:Enemy4_0 0 0 -8\nkey fire\nrun 0.5\n");
    EXPECT_EQ(Heard::Peak(heard.Between(0, 1)), 0) << "nothing before the shot";
    EXPECT_GT(Heard::Rms(heard.Between(1, 1.25)), kAudible) << "the shot and its hit";
}

// Mission 4 on foot with the music off, facing north, one soldier of the
// group by the car left (its shots all miss, so that no hit is heard) and
// Brenko put at OFFSET from it, a second after the camera has come behind
// him.
std::string FacingASoldier(const std::string& offset) {
    return PlayScene(4) + "call GameManager.MusicOf\n"
           "set name:Enemy4_1.active false\nset name:Enemy4_2.active false\n"
           "set name:Enemy4_0:EnemyAI.accuracy 0\nset GameManager.Brenko.rotation 0 0 0\nrun 1\n"
           "place GameManager.Brenko @name:Enemy4_0 " + offset + "\n";
}

// An enemy's shot is heard from where the enemy stands: on Brenko's right,
// louder in the right ear; on his left, the left; straight ahead, alike in
// both. The ear on its side hears it as loud as straight ahead.
TEST_F(ListenTest, AnEnemysShotIsLouderInTheEarOnItsSide) {
    struct Side {
        std::string name, offset;
        double left = 0, right = 0;
    };
    // The soldier 6 m east of him, 6 m west, 5 m north.
    std::vector<Side> sides{{"right", "-6 0 0"}, {"left", "6 0 0"}, {"ahead", "0 0 -5"}};
    for (Side& side : sides) {
        std::string wav = (dir / ("enemy-" + side.name + ".wav")).string();
        std::string script = Script("enemy-" + side.name + ".scn", FacingASoldier(side.offset) + "listen " + wav +
                                                                       "\nrun 1\nexpect name:Enemy4_0:EnemyAI.state == \"attack\"\n");
        ASSERT_EQ(Run({script}), Runner::kPassed) << out.str();
        side.left = Heard::Rms(Heard::OneEar(wav, Heard::Ear::Left).Between(0, 1));
        side.right = Heard::Rms(Heard::OneEar(wav, Heard::Ear::Right).Between(0, 1));
    }
    const Side &right = sides[0], &left = sides[1], &ahead = sides[2];
    EXPECT_GT(ahead.left, kAudible) << "the shot is heard";
    EXPECT_DOUBLE_EQ(ahead.left, ahead.right) << "straight ahead";
    EXPECT_GT(right.right, 1.5 * right.left) << "on his right";
    EXPECT_GT(left.left, 1.5 * left.right) << "on his left";
    EXPECT_NEAR(right.right / ahead.right, 1, 0.01) << "the near ear keeps the whole of it";
    EXPECT_NEAR(left.left / ahead.left, 1, 0.01) << "the near ear keeps the whole of it";
}

}  // namespace
}  // namespace brenko
