// The per-application key-value store of texts, integers and floats that survives restarts.
// Start with `StoredSettings store(StoredSettings::DefaultFolder())`, `SetInt`, `Save`.
// The store is one JSON file; `Save` replaces it atomically, so a crash leaves either the old
// or the new content. A file that does not parse is moved aside and the store starts empty.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class StoredSettings {
public:
    /// Opens the store in `folder` (created on the first `Save`), reading the file if present.
    explicit StoredSettings(std::filesystem::path folder);

    /// $XDG_DATA_HOME/ringfall, or ~/.local/share/ringfall when XDG_DATA_HOME is unset or relative.
    static std::filesystem::path DefaultFolder();

    /// The value under `key`, or `defaultValue` when the key is absent or holds another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Stores a value under `key`, replacing whatever kind was there. Kept in memory until `Save`.
    /// `SetFloat` refuses a value that is not finite (std::invalid_argument "value").
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the store to its file: a temporary file beside it, flushed to the disk, renamed
    /// over the old one. std::system_error naming the file when the disk refuses.
    void Save();

    const std::filesystem::path& filePath() const { return file_; }

private:
    using Value = std::variant<std::string, int, float>;
    void Load();
    void MoveAside(const std::string& reason);
    /// The value stored under `key` when it holds a T, else nullptr.
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Engine
