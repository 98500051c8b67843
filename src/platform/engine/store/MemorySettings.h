#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/engine/store/Settings.h"

namespace brenko {

// A Settings store that lives in memory only, for tests and as the fallback
// when no store can be opened on disk. It keeps the Settings contract except
// durability: Commit() does nothing, and the values end with the object.
// As the tests' store it is the whole store, so Saved() is true; as the
// fallback nothing is kept, so Saved() is false. Main thread only.
class MemorySettings final : public Settings {
public:
    enum class Role { TheStore, FallbackKeepingNothing };

    explicit MemorySettings(Role role = Role::TheStore) : role_(role) {}

    int32_t GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;

    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    void Commit() override {}
    bool Saved() const override { return role_ == Role::TheStore; }
    std::map<std::string, Stored> Contents() const override { return {values_.begin(), values_.end()}; }

private:
    using Value = Stored;

    template <typename T>
    T Get(const std::string& key) const;

    Role role_;
    std::unordered_map<std::string, Value> values_;
};

}  // namespace brenko
