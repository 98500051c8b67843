#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SettingsTestSupport.h"
#include "platform/engine/store/SqliteSettings.h"

namespace brenko::settings_test {

constexpr int kRetry = SqliteSettings::kRetryEveryCommits;

// A store on disk whose problem lines are kept.
struct WatchedStore {
    std::unique_ptr<Settings> settings;
    std::vector<std::string> lines;

    explicit WatchedStore(const std::string& path) {
        std::string messages;
        settings = SqliteSettings::Open(path, &messages);
        if (!messages.empty()) lines.push_back(messages);
        auto* store = dynamic_cast<SqliteSettings*>(settings.get());
        if (store != nullptr) store->SetProblemSink([this](const std::string& line) { lines.push_back(line); });
    }
    bool OnDisk() const { return dynamic_cast<SqliteSettings*>(settings.get()) != nullptr; }
    Settings& operator*() { return *settings; }
    Settings* operator->() { return settings.get(); }

    void Commits(int count) {
        for (int i = 0; i < count; ++i) settings->Commit();
    }
};

// A purchase as the garage makes it: the price off the balance and the
// item owned, in one frame.
inline void Buy(Settings& store, int32_t balanceAfter, const std::string& item) {
    store.SetInt("TotalCash", balanceAfter);
    store.SetInt(item, 1);
}

// What another process reading the file finds: the balance and whether the
// item is owned.
inline std::pair<std::string, bool> OnFile(const std::string& path, const std::string& item) {
    RawDb raw(path);
    return {raw.Text("TotalCash").value_or("absent"), raw.Text(item) == "1"};
}

}  // namespace brenko::settings_test
