/*
 * Keeps the upper limits for lists and counts in one table and answers lookups by key. The two
 * lookups treat a key they don't find differently: a list falls back to a general limit, while a
 * count gets no value and leaves the decision to the caller.
 */
#include "content/ContentLimits.h"

#include <map>

namespace brenko {

namespace {

// The kind keeps the two uses apart: a count's limit is not applied to a list of the same name,
// nor the other way round.
struct Limit {
    int64_t most;
    enum Kind { List, Count } kind;
};

// Every list and count the data files hold. A list key that is not here
// gets kAnyOtherList.
const std::map<std::string, Limit>& Table() {
    // Built on the first call. Keys are bare names without their path, so a name has the same
    // limit wherever it stands in a file, and it can be a list or a count but not both.
    static const std::map<std::string, Limit> table = {
        // Lists.
        {"vehicles", {64, Limit::List}},
        {"textures", {64, Limit::List}},
        {"rims", {64, Limit::List}},
        {"spoilers", {64, Limit::List}},
        {"plates", {64, Limit::List}},
        {"cameraPoses", {16, Limit::List}},
        {"pages", {64, Limit::List}},
        {"avatars", {256, Limit::List}},
        {"flags", {256, Limit::List}},
        {"ages", {64, Limit::List}},
        {"admobBannerIds", {64, Limit::List}},
        {"blocks", {1000, Limit::List}},
        {"lowDeviceDetails", {1000, Limit::List}},
        {"trafficModels", {256, Limit::List}},
        {"carPaths", {1000, Limit::List}},
        {"waypoints", {10000, Limit::List}},
        {"takeable", {256, Limit::List}},
        {"obstacles", {10000, Limit::List}},
        {"carsGroup", {1000, Limit::List}},
        {"missions", {64, Limit::List}},
        {"triggers", {1000, Limit::List}},
        {"enemies", {1000, Limit::List}},
        {"pedestrians", {1000, Limit::List}},
        {"route", {10000, Limit::List}},
        {"instructions", {256, Limit::List}},
        {"puzzleAnswers", {64, Limit::List}},
        {"elements", {10000, Limit::List}},
        {"districts", {1000, Limit::List}},
        {"roads", {10000, Limit::List}},
        {"points", {10000, Limit::List}},
        {"hitSounds", {64, Limit::List}},
        // Counts.
        {"balls", {1000, Limit::Count}},
        {"partOptions", {64, Limit::Count}},
        {"wheels", {16, Limit::Count}},
        {"unlockableLevels", {64, Limit::Count}},
        {"maxCars", {1000, Limit::Count}},
    };
    return table;
}

constexpr int64_t kAnyOtherList = 10000;

}  // namespace

int64_t ContentLimits::MostItems(const std::string& key) {
    auto it = Table().find(key);
    // "vehicles" gives 64. "wheels" is in the table as a count, so a list of that name gets 10000,
    // like a key that is not there.
    return it != Table().end() && it->second.kind == Limit::List ? it->second.most : kAnyOtherList;
}

std::optional<int64_t> ContentLimits::MostCount(const std::string& key) {
    auto it = Table().find(key);
    // "wheels" gives 16; "vehicles" gives nothing, because its 64 is a limit on items.
    if (it == Table().end() || it->second.kind != Limit::Count) return std::nullopt;
    return it->second.most;
}

}  // namespace brenko
