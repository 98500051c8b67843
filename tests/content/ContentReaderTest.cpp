// The designer data reader: what a careless edit of a data file gets told.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/Content.h"
#include "content/ContentLimits.h"
#include "scenes/StartupScene.h"
#include "support/EditedContent.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Returns the error's text, or "parsed" when there is none, so that a test can compare success and
// failure alike as strings. An exception of another type is not caught and fails the test.
std::string ParseError(const std::string& text) {
    try {
        Content::Parse(text, "x.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "parsed";
}

TEST(ContentReader, SyntaxErrorsGiveTheLineAndColumn) {
    EXPECT_THAT(ParseError("{\n  \"a\": 1,\n  \"b\": }\n"), HasSubstr("x.json: line 3, column 8: is not valid JSON: syntax error"));
    EXPECT_THAT(ParseError("{\"a\": [1, 2}"), HasSubstr("x.json: line 1, column 12: is not valid JSON"));
    EXPECT_THAT(ParseError(""), HasSubstr("x.json: line 1, column 1: is not valid JSON"));
    // Found by the content fuzzer: a number past a double's range.
    EXPECT_THAT(ParseError("{\n  \"a\": 1e999\n}"),
                HasSubstr("x.json: line 2, column 8: is not valid JSON: number overflow parsing '1e999'"));
}

// A key given twice in one object is an error naming the entry and both
// values; the same key in two objects, or in a list's items, is not.
TEST(ContentReader, AKeyGivenTwiceInOneObjectNamesBothValues) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Numbers are quoted as the file spells them, so 1e5 does not turn into 100000, while an
    // object is named by its type. The last case has "n" in two sibling objects and two list
    // items, each an object of its own.
    for (const Case& c : {
             Case{R"({"health": 1000, "health": 7})", "x.json: top level: \"health\" is given twice (1000, then 7)"},
             Case{R"({"fights": {"kinds": [{"name": "a"}, {"name": "b", "speed": 2, "speed": 1e5}]}})",
                  "x.json: fights.kinds[1]: \"speed\" is given twice (2, then 1e5)"},
             Case{R"({"a": {"b": [1, 2]}, "a": "x"})", "x.json: top level: \"a\" is given twice (an object, then \"x\")"},
             Case{R"({"a": {"n": 1}, "b": {"n": 1}, "c": [{"n": 1}, {"n": 2}]})", "parsed"},
         })
        EXPECT_EQ(ParseError(c.text), c.error) << c.text;
}

// What a reader of {"n": VALUE} is told for each kind of bad number.
std::string NumberError(const std::string& value, const std::function<void(const ContentEntry&)>& read) {
    // The value is pasted in as raw JSON, so a string has to bring its own quotes.
    Content file = Content::Parse("{\"n\": " + value + "}", "x.json");
    try {
        read(file.root());
    } catch (const ContentError& e) {
        return e.what();
    }
    return "read";
}

// Both ends of the range are allowed, so 1000 passes and 1001 does not. The message repeats the
// value as written and puts thousands separators in the limits.
TEST(ContentReader, WholeNumbersAreCheckedAgainstTheirRangeBeforeTheyAreCut) {
    auto price = [](const ContentEntry& e) { e.Int("n", 0, 1000); };
    EXPECT_EQ(NumberError("1000", price), "read");
    EXPECT_EQ(NumberError("1001", price), "x.json: n: 1001 is out of range: expected a whole number from 0 to 1,000");
    EXPECT_EQ(NumberError("-1", price), "x.json: n: -1 is out of range: expected a whole number from 0 to 1,000");
    EXPECT_THAT(NumberError("18446744073709551615", price), HasSubstr("18446744073709551615 is out of range"));
    // The low 32 bits of this number are all zero, so cut to an int first it would become 0 and
    // pass as a valid price.
    EXPECT_THAT(NumberError("-9223372036854775808", price), HasSubstr("-9223372036854775808 is out of range"));
    EXPECT_THAT(NumberError("1.5", price), HasSubstr("n: expected a whole number from 0 to 1,000"));
    auto anyInt = [](const ContentEntry& e) { e.Int("n"); };
    // The smallest int is itself allowed; the next line is one past the largest.
    EXPECT_EQ(NumberError("-2147483648", anyInt), "read");
    EXPECT_EQ(NumberError("2147483648", anyInt),
              "x.json: n: 2147483648 is out of range: expected a whole number from -2,147,483,648 to 2,147,483,647");
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
    auto number = [](const ContentEntry& e) { e.Number("n"); };
    EXPECT_THAT(NumberError("1e39", number), HasSubstr("n: expected a number within a float's range"));
}

// A name among a few choices: the value it names, or the names listed in
// the order the reader gives them.
TEST(ContentReader, AChoiceNamesEveryAlternativeInTheReadersOrder) {
    enum class Style { Plain, Panel, Overlay };
    auto style = [](const ContentEntry& e) {
        e.Choice<Style>("n", {{"plain", Style::Plain}, {"panel", Style::Panel}, {"overlay", Style::Overlay}});
    };
    EXPECT_EQ(NumberError("\"overlay\"", style), "read");
    // Names match by exact case. A wrong name is quoted along with the choices, while a value of
    // the wrong type, as in the next check, is reported as such without them.
    EXPECT_EQ(NumberError("\"Panel\"", style), "x.json: top level: n \"Panel\": expected plain, panel or overlay");
    EXPECT_EQ(NumberError("3", style), "x.json: n: expected a string");
    Content file = Content::Parse("{\"n\": \"panel\"}", "x.json");
    EXPECT_EQ(file.root().Choice<int>("n", {{"plain", 0}, {"panel", 1}}), 1);
    auto two = [](const ContentEntry& e) { e.Choice<int>("n", {{"on", 1}, {"off", 0}}); };
    EXPECT_EQ(NumberError("\"maybe\"", two), "x.json: top level: n \"maybe\": expected on or off");
}

TEST(ContentReader, EveryCountHasItsLimit) {
    auto balls = [](const ContentEntry& e) { e.Count("n"); };
    EXPECT_THAT(NumberError("5", balls), HasSubstr("n: is no count the content limits know"));
    // The limit belongs to the key, not to the call: 65 is too many for hitSounds, while 1000 is
    // accepted for balls.
    Content file = Content::Parse("{\"hitSounds\": 65, \"balls\": 1000}", "x.json");
    EXPECT_EQ(file.root().Count("balls"), 1000);
    EXPECT_THROW(file.root().Count("hitSounds"), ContentError);
}

// A key counts as known once the reader has asked for it, even through a Has that found nothing.
// That is how fadeDuration gets into the message although the file lacks it, and why the reader
// must ask for its optional keys too.
TEST(ContentReader, KeysNobodyReadsAreNamedWithTheKnownOnesNearest) {
    Content file = Content::Parse(R"({"splash": {"fadeDurration": 1, "displayTime": 2, "pages": []}})", "s.json");
    try {
        file.ReadAll([](const Content& c) {
            ContentEntry splash = c.root()["splash"];
            // Asking with Has first keeps the absent key from failing as missing, so the misspelt
            // one is what gets reported.
            if (splash.Has("fadeDuration")) splash.Number("fadeDuration");
            splash.Number("displayTime");
            return splash.List("pages").size();
        });
        FAIL() << "read";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "s.json: splash.fadeDurration: unknown key \"fadeDurration\" (the known keys nearest "
                               "to it: fadeDuration, displayTime, pages)");
    }
}

class ContentFileTest : public EditedContentTest {
protected:
    // The edit changes nothing in the JSON; the tests then make their own edits or put something
    // else in the file's place.
    void SetUp() override { Edit("startup.json", [](nlohmann::json&) {}); }
    static std::string StartupError() { return ErrorOf([] { StartupContent::Load(); }); }
};

TEST_F(ContentFileTest, AMisspeltKeyInAShippedFileFailsTheLoad) {
    // Renames the key, which leaves one key missing and one unknown. The missing one is reported,
    // because the reader fails on it before the unknown keys are looked at.
    Edit("startup.json", [](nlohmann::json& json) {
        json["splash"]["fadeDurration"] = json["splash"]["fadeDuration"];
        json["splash"].erase("fadeDuration");
    });
    EXPECT_THAT(StartupError(), HasSubstr("splash.fadeDuration: missing"));
    // Here the correct key has to be present beside the misspelt one, or the error would again be
    // about the missing key. The expectation therefore rests on this edit starting from the
    // shipped file, not from the renamed one above.
    Edit("startup.json", "/splash/fadeDurration", 2);
    EXPECT_THAT(StartupError(), HasSubstr("startup.json: splash.fadeDurration: unknown key \"fadeDurration\" (the "
                                          "known keys nearest to it: fadeDuration, "));
}

// The third page takes the first page's name, and the error gives both places, the later one
// first.
TEST_F(ContentFileTest, PagesAreNamedOnce) {
    Edit("startup.json", "/splash/pages/2/name", "StudioPage");
    EXPECT_THAT(StartupError(), HasSubstr("splash.pages[2].name: \"StudioPage\" is also the name of splash.pages[0]"));
}

// A file that is no data file fails by its name, without reading without end.
TEST_F(ContentFileTest, ADirectoryADeviceOrAHugeFileIsAContentError) {
    fs::remove(dir / "startup.json");
    fs::create_directory(dir / "startup.json");
    EXPECT_THAT(StartupError(), HasSubstr("startup.json: is a directory, not a data file"));
    fs::remove(dir / "startup.json");
    // Reading this device never comes to an end, so the file's type has to be checked before its
    // content is read.
    fs::create_symlink("/dev/zero", dir / "startup.json");
    EXPECT_THAT(StartupError(), HasSubstr("startup.json: is not a regular file"));
    // Removes the link and not the device. Without this the stream below would write through the
    // link and leave no file to measure.
    fs::remove(dir / "startup.json");
    // One byte over the limit, so this also pins the limit as the largest size allowed.
    std::ofstream(dir / "startup.json") << std::string(ContentLimits::kFileBytes + 1, ' ');
    EXPECT_THAT(StartupError(), HasSubstr("startup.json: is 4194305 bytes; at most 4194304 are allowed"));
}

}  // namespace
}  // namespace brenko
