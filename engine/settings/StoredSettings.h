// The per-application key-value store of texts, integers and floats that survives restarts.
// Start with `StoredSettings store(StoredSettings::DefaultFolder())`, `SetInt`, `Save`.
//
// The store is one JSON document (`ISettingsFile`; on a desktop settings.json, replaced
// crash-safely). What it cannot use is never written over:
//   - a value of no kind the store holds (true, null, a list, a number beyond its kind) is kept
//     aside in "settings.json.corrupt-<time>" with its key, and every other key stays;
//   - a document that does not parse, or that is no JSON object, is kept aside whole;
//   - a file that is there but cannot be read (no permission, a folder) is left alone: the store
//     runs in memory and no save replaces it this session.
// A save that fails (a folder that cannot be written, a full disk) leaves the last good file,
// is logged once, shows in `problem()` and is tried again at the next save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/settings/ISettingsFile.h"

namespace Engine {

class SettingsWriter;

class StoredSettings {
public:
    /// Opens the store in `folder` (created on the first `Save`), reading the file if present.
    explicit StoredSettings(std::filesystem::path folder);
    /// Opens the store over `file` (another platform's storage, or a test's stand-in).
    explicit StoredSettings(std::shared_ptr<ISettingsFile> file);
    /// Waits for the writes handed over; nothing is saved here.
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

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

    /// Writes the store now and waits: true when it reached the disk. A failure is logged once,
    /// kept as `problem()`, and the next save tries again. A store the file already holds as it
    /// stands is not written again.
    bool Save();
    /// Hands the store's text to the writer thread and returns at once (the frame does not wait
    /// for the disk); the outcome is collected by `CollectResults`, which the engine calls each frame.
    void SaveInBackground();
    /// Blocks until every save handed over was tried, then collects the outcomes.
    void WaitForSaves();
    /// Logs what the writer thread finished since the last call: failures once, asides kept.
    void CollectResults();

    /// Why what is set does not reach the disk now ("cannot write ..."), or empty.
    const std::string& problem() const { return problem_; }
    /// `problem()` once for each time it began: the next call returns empty until saving
    /// recovers and fails again. For a notice the player sees once.
    std::string TakeNotice();
    /// Keeps the document as it was read at start aside before any save replaces it (a caller
    /// found damage inside a value); `reason` names the damage in the log. Once per store.
    void KeepOriginalAside(std::string reason);

    /// The place of the stored text, for messages.
    std::string name() const;

private:
    using Value = std::variant<std::string, int, float>;
    void Load();
    std::string Text() const;
    /// Logs `problem` and what follows from it, unless it is the problem already said.
    void Fail(const std::string& problem, std::string_view consequence);
    /// The value stored under `key` when it holds a T, else nullptr.
    template <class T>
    const T* Find(std::string_view key) const;

    std::shared_ptr<ISettingsFile> file_;
    std::unique_ptr<SettingsWriter> writer_;
    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::string> original_;  ///< the document as read at start, when one was
    /// What the file holds once the writer is done: the last text handed to it, or the file as
    /// read when it is what a save would write. A save of the same text writes nothing.
    std::optional<std::string> handed_;
    bool originalAside_ = false;  ///< asked to be kept aside already
    bool unreadable_ = false;     ///< a file is there that was not read: never replace it
    std::string problem_;
    bool noticeTaken_ = false;
};

}  // namespace Engine
