/*
 * Keeps settings in a map of int-or-float values, where each key has one type at a time.
 */
#include "tests/support/MemoryStoredSettings.h"

namespace Testing {

std::int32_t MemoryStoredSettings::GetInt(std::string_view key, std::int32_t fallback) const {
    auto found = values.find(key);
    // A value of the other type counts as absent: after SetInt("a", 2), GetFloat("a", 1) gives 1.
    if (found == values.end() || !std::holds_alternative<std::int32_t>(found->second)) {
        return fallback;
    }
    return std::get<std::int32_t>(found->second);
}

// Replaces the stored type too, so a former float becomes an int.
void MemoryStoredSettings::SetInt(std::string_view key, std::int32_t value) { values[std::string(key)] = value; }

float MemoryStoredSettings::GetFloat(std::string_view key, float fallback) const {
    auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<float>(found->second)) {
        return fallback;
    }
    return std::get<float>(found->second);
}

void MemoryStoredSettings::SetFloat(std::string_view key, float value) { values[std::string(key)] = value; }

bool MemoryStoredSettings::HasKey(std::string_view key) const { return values.contains(key); }

void MemoryStoredSettings::DeleteKey(std::string_view key) {
    if (auto found = values.find(key); found != values.end()) {
        values.erase(found);
    }
}

void MemoryStoredSettings::Save() {
    ++saves;
    // A full copy, so later changes show in values but not here until the next Save.
    saved = values;
}

}  // namespace Testing
