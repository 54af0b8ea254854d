// The stored settings on a desktop: "settings.json" in the data folder. `Replace` writes a
// temporary file beside it, flushes it to the disk, renames it over the old one and flushes the
// folder, so a kill or a power cut leaves the old or the new text. A settings.json that is a
// symbolic link is written through to its target, so the link stays. Start with `ISettingsFile`.
#pragma once

#include <filesystem>

#include "engine/settings/ISettingsFile.h"

namespace Engine {

class SettingsFile final : public ISettingsFile {
public:
    explicit SettingsFile(std::filesystem::path folder);

    SettingsText Read() override;
    void Replace(const std::string& text) override;
    /// Writes "settings.json.corrupt-<local time>" (with "-N" when taken) beside the file.
    std::string KeepAside(const std::string& text) override;
    std::string name() const override { return file_.string(); }
    std::string folderName() const override { return folder_.string(); }

    const std::filesystem::path& path() const { return file_; }

private:
    /// The file a write lands in: settings.json, or what its chain of links points at.
    std::filesystem::path Target() const;
    void CreateFolder() const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace Engine
