#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brenko {

// How much of anything a data file may ask for: the largest value of each
// count and the most items of each list, by key, in one table
// (ContentLimits.cpp). A count or a list past its limit is a content error
// that names the entry and the limit, so that a typo of a few zeros fails
// at start rather than allocating without bound.
class ContentLimits {
public:
    // The most items the list at `key` may hold.
    static int64_t MostItems(const std::string& key);
    // The largest value the count at `key` may have; none for a key that is
    // no count of the table.
    static std::optional<int64_t> MostCount(const std::string& key);

    // The largest data file read, in bytes.
    static constexpr int64_t kFileBytes = 4 << 20;
    // A file the content names (a sound): the same checks as a data file,
    // with a cap of its own.
    static constexpr int64_t kSoundFileBytes = 16 << 20;
    // The longest sound, a WAV's or a tune's, in seconds.
    static constexpr double kSoundSeconds = 300;
    // The most notes a voice plays, its repeats (`times`) counted.
    static constexpr int64_t kVoiceNotes = 20'000;
    // The longest release of a note, in seconds.
    static constexpr double kReleaseSeconds = 10;
    // The most seconds of notes a sound renders, each note's length and
    // release added up over its voices: what its first use costs.
    static constexpr double kRenderedSeconds = 900;
    // The memory all the sounds' samples may take once made (4 bytes a
    // sample), WAV files and rendered tunes together.
    static constexpr int64_t kSoundMemoryBytes = 64 << 20;
    // How far from the world's origin anything may stand or be put, in
    // metres, along each axis: far enough for any city, near enough that
    // positions and the distances between them stay exact in a float.
    static constexpr double kWorldMetres = 1e6;
    // Prices and coin amounts: a balance of coins is a 32-bit number.
    static constexpr int64_t kMostCoins = 2'147'483'647;
};

}  // namespace brenko
