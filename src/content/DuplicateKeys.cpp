#include "content/DuplicateKeys.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace brenko {

namespace {

using json = nlohmann::json;

// Walks the file as the parser reads it, with the path of each value and
// the keys of each open object.
class Finder : public json::json_sax_t {
public:
    std::string found;

    bool null() override { return Value("null"); }
    bool boolean(bool value) override { return Value(value ? "true" : "false"); }
    bool number_integer(json::number_integer_t value) override { return Value(std::to_string(value)); }
    bool number_unsigned(json::number_unsigned_t value) override { return Value(std::to_string(value)); }
    bool number_float(json::number_float_t, const json::string_t& text) override { return Value(text); }
    bool string(json::string_t& value) override { return Value(json(value).dump()); }
    bool binary(json::binary_t&) override { return Value("binary"); }

    bool start_object(std::size_t) override {
        if (!Value("an object")) return false;
        open_.push_back(Open{.object = true});
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (!Value("a list")) return false;
        open_.push_back(Open{.object = false});
        return true;
    }
    bool end_array() override { return Close(); }

    bool key(json::string_t& name) override {
        Open& object = open_.back();
        object.key = name;
        object.repeated = object.keys.contains(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Open {
        bool object = false;
        std::map<std::string, std::string> keys{};  // each key's value, shortened, for the message
        std::string key{};                        // the object's latest key
        bool repeated = false;                    // given before in this object
        int index = -1;                           // the list's latest item
    };

    // The path of the innermost open object or list, as content errors name it.
    std::string PathOfInnermost() const {
        std::string path;
        for (size_t i = 0; i + 1 < open_.size(); ++i) {
            if (open_[i].object) path += (path.empty() ? "" : ".") + open_[i].key;
            else path += "[" + std::to_string(open_[i].index) + "]";
        }
        return path.empty() ? "top level" : path;
    }

    // Each value as it comes; a repeated key's value ends the walk.
    bool Value(std::string text) {
        if (open_.empty()) return true;
        Open& parent = open_.back();
        if (!parent.object) {
            ++parent.index;
            return true;
        }
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        if (parent.repeated) {
            found = PathOfInnermost() + ": \"" + parent.key + "\" is given twice (" + parent.keys[parent.key] +
                    ", then " + text + ")";
            return false;
        }
        parent.keys[parent.key] = text;
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<Open> open_;
};

}  // namespace

std::string DuplicateKeys::First(std::string_view bytes) {
    Finder finder;
    json::sax_parse(bytes, &finder);
    return finder.found;
}

}  // namespace brenko
