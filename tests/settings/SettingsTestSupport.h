/*
 * Gives the settings tests a common set of values and the means to check them from two sides.
 * Cases() feeds Set(), which writes through the Settings interface, and ExpectHolds() and
 * ExpectAbsent() read back through that interface with all its getters. RawDb and ReadBytes() go
 * round the interface and look at the database through SQLite or at the file's bytes, so a test
 * can tell what is on disk from what a store merely holds in memory.
 */
#pragma once

// Helpers shared by the settings tests: file bytes, the table of typed
// cases, and a plain SQLite connection that looks at a store's file the way
// another process would.

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/store/Settings.h"
#include "support/TempDir.h"

namespace brenko::settings_test {

namespace fs = std::filesystem;

// The first `limit` bytes of the file (all by default); empty when absent.
inline std::string ReadBytes(const std::string& path, size_t limit = std::string::npos) {
    std::ifstream in(path, std::ios::binary);
    // An absent file and an empty one both give an empty string, so a test that must tell them
    // apart has to check for the file itself.
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(in.tellg());
    // The smaller of the two sizes is read: a 10-byte file with a limit of 4 gives 4 bytes, and
    // with the default limit all 10.
    std::string bytes(std::min(size, limit), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Keeps only what was really read, in case the file shrank after its size was taken.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // Replaces whatever the file held. Binary mode keeps line endings and NUL bytes as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ---- Typed values and the table of cases -------------------------------

using Value = std::variant<int32_t, float, std::string>;

// The name only labels failures. The alternative held by value decides which setter writes the
// case and which getter must return it.
struct Case {
    std::string name;
    std::string key;
    Value value;
};

inline bool SameFloat(float a, float b) {
    // NaN never equals itself, so two NaNs count as the same here whatever their bits. Everything
    // else is compared by bits, which tells 0.0f (0x00000000) from -0.0f (0x80000000).
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Every kind of key and value the store must keep exactly. Keys are unique.
inline const std::vector<Case>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Strings that contain a NUL are given with their length: without the 4, "a\0b\0" would
    // end after the "a".
    static const std::vector<Case> cases = [] {
        std::vector<Case> table = {
            {"IntZero", "First", int32_t{0}},
            {"IntOne", "pp", int32_t{1}},
            {"IntNegative", "Delta", int32_t{-1}},
            {"IntMin", "Min", std::numeric_limits<int32_t>::min()},
            {"IntMax", "Max", std::numeric_limits<int32_t>::max()},
            {"IntComposedKey", "Car10_Rim3", int32_t{1}},
            {"FloatZero", "MusicZero", 0.0f},
            {"FloatNegativeZero", "MusicNegZero", -0.0f},
            {"FloatOne", "Music", 1.0f},
            {"FloatFraction", "Volume", 0.3f},
            {"FloatMax", "FloatMax", std::numeric_limits<float>::max()},
            {"FloatLowest", "FloatLowest", std::numeric_limits<float>::lowest()},
            {"FloatDenormal", "FloatDenormal", std::numeric_limits<float>::denorm_min()},
            {"FloatInfinity", "FloatInf", std::numeric_limits<float>::infinity()},
            {"FloatMinusInfinity", "FloatMinusInf", -std::numeric_limits<float>::infinity()},
            {"FloatNaN", "FloatNaN", std::numeric_limits<float>::quiet_NaN()},
            {"StringEmpty", "Empty", std::string()},
            {"StringName", "Name", std::string("Brenko")},
            {"StringUtf8", "Имя", std::string("Здравствуй, 世界 🚗")},
            {"StringWithNul", "Nul", std::string("a\0b\0", 4)},
            {"StringNotUtf8", "Bytes", std::string("\xff\xfe\x80", 3)},
            {"StringLong", "Long", std::string(100000, 'x')},
            {"StringQuotes", "Quotes", std::string("it's \"quoted\"; DROP TABLE settings; --")},
            {"EmptyKey", "", int32_t{42}},
            {"KeyWithNul", std::string("k\0ey", 4), int32_t{7}},
            {"KeyWithSpaces", "  spaced key  ", std::string("v")},
        };
        return table;
    }();
    return cases;
}

inline void Set(Settings& settings, const std::string& key, const Value& value) {
    // A variant holds one alternative, so just one of these three tests succeeds and one setter is
    // called.
    if (const auto* number = std::get_if<int32_t>(&value)) settings.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) settings.SetFloat(key, *real);
    if (const auto* text = std::get_if<std::string>(&value)) settings.SetString(key, *text);
}

// The key reads as `value` with its own type and as the defaults otherwise.
inline void ExpectHolds(const Settings& settings, const std::string& key, const Value& value,
                        const std::string& context) {
    SCOPED_TRACE(context);
    EXPECT_TRUE(settings.HasKey(key));
    // The getters of the other types must give their defaults. For a value of int 7 the wanted
    // results are 7, 0.0f and "".
    const int32_t wantInt = std::holds_alternative<int32_t>(value) ? std::get<int32_t>(value) : 0;
    const float wantFloat = std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f;
    const std::string wantString = std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "";
    EXPECT_EQ(settings.GetInt(key), wantInt);
    const float gotFloat = settings.GetFloat(key);
    // EXPECT_EQ would reject NaN and accept the wrong sign of zero, so SameFloat decides and the
    // message prints the numbers.
    EXPECT_TRUE(SameFloat(gotFloat, wantFloat)) << "got " << gotFloat << ", want " << wantFloat;
    EXPECT_EQ(settings.GetString(key), wantString);
}

inline void ExpectAbsent(const Settings& settings, const std::string& key) {
    EXPECT_FALSE(settings.HasKey(key)) << key;
    EXPECT_EQ(settings.GetInt(key), 0) << key;
    // Compared by bits because -0.0f would also pass as equal to 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(settings.GetFloat(key)), 0u) << key;  // +0.0
    EXPECT_EQ(settings.GetString(key), "") << key;
}

// ---- A second connection onto a store's file -----------------------------

class RawDb {
public:
    explicit RawDb(const std::string& path, bool create = false) {
        // Without create, opening a path that has no file fails instead of leaving an empty
        // database there.
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        rc_ = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        // SQLite usually hands back a handle even when opening fails, and that one still has to be
        // closed. It is null only when none could be allocated.
        if (db_ == nullptr) return;
        // Never checkpoint on close: what the file holds is the store's doing.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Waits up to two seconds for a lock held by the store under test before giving up with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Tells only how the opening went; later failures show in what the other methods return.
    bool Ok() const { return rc_ == SQLITE_OK; }

    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // The stored value as text (ints and strings), or nothing when absent
    // or unreadable.
    std::optional<std::string> Text(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        // Also fails when the file has no settings table, which then reads as an absent key.
        if (sqlite3_prepare_v2(db_, "SELECT CAST(value AS TEXT) FROM settings WHERE key = ?1", -1, &statement,
                               nullptr) != SQLITE_OK) {
            return std::nullopt;
        }
        // The length is passed so that a key with a NUL inside is matched whole.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // A row whose value is NULL gives an empty string, so it stays distinct from an absent
            // row. The byte count keeps text after an embedded NUL.
            result = std::string(text != nullptr ? text : "", sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }

    // Returns the first column of the first row, or -1 when the query fails or gives no row.
    int64_t Int(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        int64_t result = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return result;
        if (sqlite3_step(statement) == SQLITE_ROW) result = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return result;
    }

    // Changes when another connection commits a transaction.
    int64_t DataVersion() { return Int("PRAGMA data_version"); }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

}  // namespace brenko::settings_test
