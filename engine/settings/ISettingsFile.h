// Where the stored settings' text lives: one document that is read whole at start and replaced
// whole on each save. `SettingsFile` is the desktop one (a JSON file, replaced crash-safely);
// another platform (a browser's storage) or a test's stand-in for a failing disk implements the
// same three operations. Start with `StoredSettings(std::make_shared<SettingsFile>(folder))`.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// What reading the stored text found.
struct SettingsText {
    enum class Status {
        Missing,     ///< nothing stored yet (no file, or no folder): an empty store
        Read,        ///< `text` holds the whole stored document
        Unreadable,  ///< something is there that cannot be read; `problem` says why
    };
    Status status = Status::Missing;
    std::string text;
    std::string problem;
};

class ISettingsFile {
public:
    virtual ~ISettingsFile() = default;

    virtual SettingsText Read() = 0;
    /// Replaces the stored text so that a crash or a kill at any moment leaves either the old or
    /// the new text whole. std::system_error naming the place when it cannot (the old text stays).
    /// May be called from the store's writer thread, one call at a time.
    virtual void Replace(const std::string& text) = 0;
    /// Keeps `text` beside the stored one under a new name that tells it was set aside, and
    /// returns that name; std::system_error when it cannot. Same thread rule as `Replace`.
    virtual std::string KeepAside(const std::string& text) = 0;
    /// The place of the stored text, for messages ("/home/ann/.local/share/ringfall/settings.json").
    virtual std::string name() const = 0;
    /// The folder holding it, for messages about a place that cannot be written.
    virtual std::string folderName() const = 0;
};

}  // namespace Engine
