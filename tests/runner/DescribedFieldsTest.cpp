#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/reflection/TypeInfo.h"
#include "scenes/Scenes.h"

namespace brenko {

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(BRENKO_TEST_SOURCE_DIR) / ".." / "src";

struct Member {
    std::string name;
    std::string declaration;
};

std::string WithoutComments(const std::string& text) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

// A declaration's text outside template arguments, so that the parentheses
// of `std::function<void()>` do not read as a function's.
std::string OutsideTemplates(const std::string& text) {
    std::string outside;
    int depth = 0;
    for (char c : text) {
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (depth == 0) outside += c;
    }
    return outside;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The declarator of a statement: what stands before its initialiser.
std::string Declarator(const std::string& statement) {
    return OutsideTemplates(statement.substr(0, std::min(statement.find(" = "), statement.find('{'))));
}

// A public data member, static or not: no function, type, alias or constant.
bool IsDataMember(const std::string& statement) {
    static const std::regex notData(
        R"(^(using|friend|enum|struct|class|typedef|template|static_assert|constexpr|static constexpr|static inline constexpr)\b)");
    if (statement.empty() || std::regex_search(statement, notData)) return false;
    return Declarator(statement).find('(') == std::string::npos;
}

std::string DeclaredName(const std::string& statement) {
    static const std::regex last(R"(([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*$)");
    std::smatch match;
    std::string declarator = Declarator(statement);
    return std::regex_search(declarator, match, last) ? match[1].str() : "";
}

struct Body {
    size_t start;   // just after its opening brace
    bool isStruct;  // public until said otherwise
};

// Where the class `name` opens its body in `text`, if it is defined there.
std::optional<Body> Definition(const std::string& text, const std::string& name) {
    std::smatch open;
    if (!std::regex_search(text, open, std::regex("\\b(class|struct)\\s+" + name + "\\b[^;{]*\\{"))) return std::nullopt;
    return Body{size_t(open.position(0) + open.length(0)), open[1] == "struct"};
}

// The public data members that the class `name` declares in `header`, in
// order, as its reader sees them: statements at the class's own brace depth.
std::vector<Member> PublicMembers(const std::string& header, const std::string& name) {
    std::string text = WithoutComments(header);
    std::optional<Body> body = Definition(text, name);
    if (!body) return {};
    bool isPublic = body->isStruct;
    std::vector<Member> members;
    std::string statement;
    int depth = 1;
    for (size_t i = body->start; i < text.size() && depth > 0; ++i) {
        char c = text[i];
        if (c == '{' && ++depth == 2) statement += c;
        else if (c == '}' && --depth == 1) {
            // A function's body ends its definition; a braced initialiser
            // (of a field, or of a parameter's default) runs on to its
            // semicolon.
            statement += c;
            bool inParameters = std::count(statement.begin(), statement.end(), '(') >
                                std::count(statement.begin(), statement.end(), ')');
            if (!inParameters && Declarator(statement).find('(') != std::string::npos) statement.clear();
        } else if (depth == 1 && c == ';') {
            std::string done = Trimmed(statement);
            statement.clear();
            if (isPublic && IsDataMember(done)) members.push_back({DeclaredName(done), done});
        } else if (depth == 1 && c == ':' && text[i + 1] != ':' && (i == 0 || text[i - 1] != ':')) {
            std::string access = Trimmed(statement);
            if (access == "public" || access == "private" || access == "protected") {
                isPublic = access == "public";
                statement.clear();
            } else {
                statement += c;
            }
        } else if (depth == 1) {
            statement += c == '\n' ? ' ' : c;
        }
    }
    return members;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The header named after the type that defines it.
std::optional<fs::path> HeaderOf(const std::string& typeName) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSources))
        if (entry.path().filename() == typeName + ".h" && Definition(WithoutComments(Read(entry.path())), typeName))
            return entry.path();
    return std::nullopt;
}

// Scene bindings (which handler a button's click or a death calls) are
// wired by the scene builders in code; no field type holds a function.
bool IsBinding(const Member& member) { return member.declaration.find("std::function") != std::string::npos; }

class DescribedFields : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }
};

// Every public field a component declares is one the runner, the content
// reader and the dumps can reach by its name: a field left out of its
// type's describe() would be invisible to them.
TEST_F(DescribedFields, EveryPublicFieldOfEveryComponentIsInItsDescription) {
    int componentsRead = 0;
    for (const auto& [name, type] : TypeRegistry::All()) {
        if (!type->IsComponent()) continue;
        std::optional<fs::path> header = HeaderOf(name);
        ASSERT_TRUE(header) << "no header " << name << ".h under src/ defines " << name;
        ++componentsRead;
        for (const Member& member : PublicMembers(Read(*header), name)) {
            if (IsBinding(member)) continue;
            EXPECT_TRUE(type->FindField(member.name).first)
                << name << "." << member.name << " is declared in " << header->lexically_relative(kSources)
                << " (\"" << member.declaration << "\") but its describe() does not list it";
        }
    }
    EXPECT_GT(componentsRead, 0);
}

// The reading above, on a class whose members are known.
TEST_F(DescribedFields, TheHeaderReadingFindsPublicDataMembersOnly) {
    const std::string header = R"(
        class Car : public Described<Car> {
        public:
            static constexpr int kWheels = 4;  // a constant
            float topSpeed = 120;
            Ref<GameObject> driver;
            std::vector<std::function<void(float)>> onSpeed;
            static Ref<Car> active;
            std::vector<int> gears{1, 2, 3};
            struct Part { int x; };
            using Parts = std::vector<Part>;
            void Drive(float throttle);
            bool driving() const { return speed_ > 0; }
            static const TypeInfo& describe();
            void Hide(const std::vector<int>& some, const std::vector<int>& more = {});
        private:
            float speed_ = 0;
        public:
            std::string plate;
        };
        class Other { public: int notCar; };)";
    std::vector<std::string> names;
    for (const Member& member : PublicMembers(header, "Car")) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"topSpeed", "driver", "onSpeed", "active", "gears", "plate"}));
}

}  // namespace

}  // namespace brenko
