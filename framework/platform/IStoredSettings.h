// The stored key-value settings the device services keep their switches and flags in.
// Start with `GetInt` and `SetInt`; changes reach the disk on `Save`.
#pragma once

#include <cstdint>
#include <string_view>

namespace Quor::Platform {

class IStoredSettings {
public:
    virtual ~IStoredSettings() = default;

    /// The integer under `key`, or `fallback` when there is none.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    /// The float under `key`, or `fallback` when there is none.
    virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    /// Writes every change to storage.
    virtual void Save() = 0;
};

}  // namespace Quor::Platform
