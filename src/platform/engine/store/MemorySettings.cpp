/*
 * Holds each setting in a hash map as a variant, so a write replaces both the value and the type
 * the key had before.
 */
#include "platform/engine/store/MemorySettings.h"

namespace brenko {

template <typename T>
T MemorySettings::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return T{};
    // There is no conversion between types: after SetInt with 5, GetFloat on that key gives 0,
    // though HasKey is still true.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : T{};
}

int32_t MemorySettings::GetInt(const std::string& key) const { return Get<int32_t>(key); }
float MemorySettings::GetFloat(const std::string& key) const { return Get<float>(key); }
std::string MemorySettings::GetString(const std::string& key) const { return Get<std::string>(key); }
bool MemorySettings::HasKey(const std::string& key) const { return values_.contains(key); }

void MemorySettings::SetInt(const std::string& key, int32_t value) { values_[key] = value; }
void MemorySettings::SetFloat(const std::string& key, float value) { values_[key] = value; }
void MemorySettings::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

}  // namespace brenko
