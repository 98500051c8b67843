#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "support/TempDir.h"

namespace brenko {

// A case of a data error table: the entry at `pointer` becomes `value`, and
// the loader's message must contain `message`.
struct BadEntry {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* message;

    friend void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.name; }
};

// A copy of the shipped content folder with one file changed, which the
// loaders read instead of the shipped one until the test ends.
class EditedContentTest : public ::testing::Test {
protected:
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        for (const auto& entry : std::filesystem::directory_iterator(BRENKO_CONTENT_DIR))
            std::filesystem::copy(entry.path(), dir / entry.path().filename(),
                                  std::filesystem::copy_options::overwrite_existing);
        nlohmann::json json = nlohmann::json::parse(std::ifstream(dir / file));
        change(json);
        std::ofstream(dir / file) << json.dump(2);
        setenv("BRENKO_CONTENT_DIR", dir.c_str(), 1);
    }

    // Replaces the entry at a JSON pointer ("/missions/0/openingSeconds").
    void Edit(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
        Edit(file, [&](nlohmann::json& json) { json[nlohmann::json::json_pointer(pointer)] = value; });
    }

    // What `load` throws, or "loaded".
    template <class Load>
    static std::string ErrorOf(Load load) {
        try {
            load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "loaded";
    }

    void TearDown() override { unsetenv("BRENKO_CONTENT_DIR"); }

    TempDir temp{"brenko-content"};
    std::filesystem::path dir = temp.Path();
};

}  // namespace brenko
