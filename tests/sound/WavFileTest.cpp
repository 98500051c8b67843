/*
 * Checks the writer by reading its file back through Heard, and the reader by decoding WAV bytes
 * put together in memory. Le and Wav build those bytes, so a case can change one header field or
 * the samples alone. Input that cannot be decoded must give an empty clip and a reason in `why`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Heard.h"
#include "platform/engine/audio/WavReader.h"
#include "platform/engine/audio/WavWriter.h"
#include "support/TempDir.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// Lowest byte first, as WAV stores its numbers: Le(0x7FFF, 2) gives FF 7F.
std::string Le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A WAV file's bytes: a format chunk and a data chunk.
std::string Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    // The last three fields are bytes per second, bytes per frame and bits per sample: 16-bit
    // stereo at 22050 Hz gives 88200, 4 and 16.
    std::string fmt = Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * channels * bits / 8, 4) +
                      Le(channels * bits / 8, 2) + Le(bits, 2);
    std::string body = "WAVEfmt " + Le(16, 4) + fmt + "data" + Le(uint32_t(data.size()), 4) + data;
    // The RIFF size counts what follows it, "WAVE" included, but not the eight bytes before that.
    return "RIFF" + Le(uint32_t(body.size()), 4) + body;
}

TEST(WavFile, WhatTheWriterWritesIsA16BitStereoWavOfEveryFrame) {
    TempDir dir{"brenko-wav"};
    std::string path = dir.File("written.wav");
    std::string why;
    auto writer = WavWriter::Create(path, 48000, why);
    ASSERT_TRUE(writer) << why;
    std::vector<int16_t> frames;
    // The ramp ends at 799 * 40 = 31960, which still fits in 16 bits.
    for (int i = 0; i < 800; ++i) frames.insert(frames.end(), {int16_t(i * 40), int16_t(i * 40)});
    // The second block must be appended to the first, which makes the 1600 frames expected below.
    writer->Write(frames);
    writer->Write(frames);
    writer->Close();
    WavReader::Format format;
    Heard heard = Heard::FromFile(path, &format);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.rate, 48000);
    ASSERT_EQ(heard.samples.size(), 1600u);
    // Both channels carry the same value, so mixing them down leaves it unchanged: 31960 / 32768
    // is about 0.975.
    EXPECT_NEAR(heard.samples[799], 799 * 40 / 32768.0, 1e-6);
}

TEST(WavFile, AFolderThatIsNotThereCannotBeWritten) {
    std::string why;
    EXPECT_FALSE(WavWriter::Create("/no-such-folder/heard.wav", 48000, why));
    EXPECT_THAT(why, HasSubstr("No such file"));
}

TEST(WavFile, EveryUsualPcmWidthIsReadAndChannelsAreMixedDown) {
    struct Case {
        uint16_t tag, bits;
        std::string leftRight;  // one frame: left at full scale up, right silent
    };
    // 8-bit samples are unsigned with silence at 0x80, while the wider PCM ones are signed with
    // silence at 0. Tag 3 marks float samples, and 0x3F800000 is 1.0f.
    for (const Case& c : {Case{1, 8, std::string("\xFF\x80", 2)}, Case{1, 16, Le(0x7FFF, 2) + Le(0, 2)},
                          Case{1, 24, Le(0x7FFFFF, 3) + Le(0, 3)}, Case{1, 32, Le(0x7FFFFFFF, 4) + Le(0, 4)},
                          Case{3, 32, Le(0x3F800000, 4) + Le(0, 4)}}) {
        std::string why;
        AudioClip clip = WavReader::Decode(Wav(c.tag, 2, 22050, c.bits, c.leftRight), why);
        ASSERT_EQ(clip.size(), 1u) << c.bits << " bits: " << why;
        EXPECT_EQ(clip.rate, 22050);
        // Left at 1 and right at 0 average to 0.5. The tolerance leaves room for 8 bits, where
        // full scale is 127 / 128 and the mean about 0.496.
        EXPECT_NEAR((*clip.samples)[0], 0.5, 0.01) << c.bits << " bits";
    }
}

TEST(WavFile, WhatIsNoSoundSaysWhy) {
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The two bytes of the stereo case are half of a 4-byte frame, so no whole frame is there. The
    // last case is a well-formed RIFF header with no chunks after it.
    for (const Case& c : {Case{"", "not a WAV sound file"}, Case{"{\"json\": true}", "not a WAV sound file"},
                          Case{Wav(1, 1, 44100, 16, ""), "holds no sound"},
                          Case{Wav(1, 2, 44100, 16, "\x01\x02"), "holds no sound"},
                          Case{Wav(85, 1, 44100, 16, "abcd"), "compressed"},
                          Case{Wav(1, 1, 44100, 12, "abcd"), "12 bits"}, Case{Wav(1, 0, 44100, 16, "abcd"), "no channels"},
                          Case{"RIFF" + Le(4, 4) + "WAVE", "no sound format"}}) {
        std::string why;
        AudioClip clip = WavReader::Decode(c.bytes, why);
        EXPECT_EQ(clip.size(), 0u);
        EXPECT_THAT(why, HasSubstr(c.why));
    }
}

}  // namespace
}  // namespace brenko
