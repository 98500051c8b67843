// The Settings contract, run against every implementation: types and
// defaults, reads that see writes at once, type replacement.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/store/SqliteSettings.h"

namespace brenko::settings_test {
namespace {

// Needs no file or directory, so each Open() simply gives a new, empty store.
struct MemoryStore {
    std::unique_ptr<Settings> Open() { return std::make_unique<MemorySettings>(); }
};

struct SqliteStore {
    TempDir dir;
    std::unique_ptr<Settings> Open() {
        std::string messages;
        // An open that falls back to another implementation or reports a problem would let the
        // contract pass without testing SQLite, so both are checked here.
        auto store = SqliteSettings::Open(dir.File("settings.db"), &messages);
        EXPECT_EQ(messages, "");
        EXPECT_NE(dynamic_cast<SqliteSettings*>(store.get()), nullptr);
        return store;
    }
};

struct StoreNames {
    template <typename T>
    static std::string GetName(int) {
        // Anything but MemoryStore is called "Sqlite", so a third store in the list needs its own
        // branch.
        if constexpr (std::is_same_v<T, MemoryStore>) return "Memory";
        return "Sqlite";
    }
};

template <typename Store>
class SettingsContract : public ::testing::Test {
protected:
    // Declared before settings_, which is opened from it. Members are destroyed in reverse, so the
    // settings close before SqliteStore's directory goes.
    Store store_;
    std::unique_ptr<Settings> settings_ = store_.Open();
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(SettingsContract, Stores, StoreNames);

TYPED_TEST(SettingsContract, AbsentKeysReadAsDefaults) {
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    Settings& settings = *this->settings_;
    ExpectAbsent(settings, "TotalCash");
    // The empty string is an ordinary key, which the table of cases writes to, so it must also
    // read as absent until then.
    ExpectAbsent(settings, "");
    settings.SetInt("TotalCash", 500);
    ExpectAbsent(settings, "Control");
}

TYPED_TEST(SettingsContract, EveryCaseReadsBackWithItsTypeAndDefaultsOtherwise) {
    Settings& settings = *this->settings_;
    // All keys are written before the one commit, so the second loop also shows that no later key
    // disturbed an earlier one.
    for (const Case& c : Cases()) {
        Set(settings, c.key, c.value);
        ExpectHolds(settings, c.key, c.value, c.name + " right after the write");
    }
    settings.Commit();
    for (const Case& c : Cases()) ExpectHolds(settings, c.key, c.value, c.name + " after the commit");
    ExpectAbsent(settings, "NeverWritten");
}

TYPED_TEST(SettingsContract, KeysAreCaseSensitive) {
    Settings& settings = *this->settings_;
    settings.SetInt("TotalCash", 1);
    settings.SetInt("totalcash", 2);
    EXPECT_EQ(settings.GetInt("TotalCash"), 1);
    EXPECT_EQ(settings.GetInt("totalcash"), 2);
    ExpectAbsent(settings, "TOTALCASH");
}

TYPED_TEST(SettingsContract, ReadsSeeEachWriteAtOnce) {
    Settings& settings = *this->settings_;
    settings.SetInt("TotalCash", 500);
    EXPECT_EQ(settings.GetInt("TotalCash"), 500);
    settings.SetInt("TotalCash", 3000);
    EXPECT_EQ(settings.GetInt("TotalCash"), 3000);
    settings.SetString("Name", "B");
    // Two writes with no commit between them: the later one must win, even though the earlier text
    // is its beginning.
    settings.SetString("Name", "Br");
    EXPECT_EQ(settings.GetString("Name"), "Br");
    settings.SetFloat("Music", 0.25f);
    EXPECT_EQ(settings.GetFloat("Music"), 0.25f);
    settings.Commit();
    // Goes back to a value held earlier. The committed value is 3000, so this write must not be
    // taken for one that changes nothing.
    settings.SetInt("TotalCash", 500);
    EXPECT_EQ(settings.GetInt("TotalCash"), 500);
}

TYPED_TEST(SettingsContract, AnotherTypeReplacesTheKey) {
    Settings& settings = *this->settings_;
    // The variant index stands for the type: 0 int, 1 float, 2 string. Skipping equal indexes
    // leaves six ordered pairs, each with its own key, such as "Key02" for an int replaced by a
    // string.
    const Value values[] = {int32_t{7}, 2.5f, std::string("seven")};
    for (const Value& first : values) {
        for (const Value& second : values) {
            if (first.index() == second.index()) continue;
            const std::string key = "Key" + std::to_string(first.index()) + std::to_string(second.index());
            Set(settings, key, first);
            Set(settings, key, second);
            ExpectHolds(settings, key, second, key + " in the same frame");
            settings.Commit();
            // The second type is committed by now, so going back to the first replaces a committed
            // value, where the step above replaced a pending one.
            Set(settings, key, first);
            ExpectHolds(settings, key, first, key + " after a commit");
        }
    }
}

TYPED_TEST(SettingsContract, WritingADefaultValueCreatesTheKey) {
    Settings& settings = *this->settings_;
    // These values equal what an absent key reads as, so only HasKey, checked in ExpectHolds, can
    // tell that the write was kept.
    settings.SetInt("Zero", 0);
    settings.SetFloat("ZeroFloat", 0.0f);
    settings.SetString("EmptyString", "");
    ExpectHolds(settings, "Zero", int32_t{0}, "int");
    ExpectHolds(settings, "ZeroFloat", 0.0f, "float");
    ExpectHolds(settings, "EmptyString", std::string(), "string");
}

TYPED_TEST(SettingsContract, NegativeZeroIsAChangeFromZero) {
    Settings& settings = *this->settings_;
    settings.SetFloat("Music", 0.0f);
    settings.Commit();
    // 0.0f == -0.0f is true, so a store that skips unchanged values by comparing with == would
    // drop this write. EXPECT_EQ would be blind to it for the same reason, hence signbit.
    settings.SetFloat("Music", -0.0f);
    EXPECT_TRUE(std::signbit(settings.GetFloat("Music")));
}

}  // namespace
}  // namespace brenko::settings_test
