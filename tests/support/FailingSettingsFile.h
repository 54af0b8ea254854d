// Test stand-in for a disk that fails under the stored settings: a real settings.json in a
// folder, whose reads and writes can be refused with an error number (EACCES, EROFS) or run out
// of room (ENOSPC once the file and its asides would pass `capacity_set`). Tests run as root,
// where permission bits do not stop a write, so this is how a read-only folder is made.
//
//   auto disk = std::make_shared<Testing::FailingSettingsFile>(dir.path());
//   disk->refuseWrites(EROFS);
//   Engine::StoredSettings store(disk);
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/settings/SettingsFile.h"

namespace Testing {

class FailingSettingsFile final : public Engine::ISettingsFile {
public:
    explicit FailingSettingsFile(std::filesystem::path folder);

    /// Reads fail with `error` (0: they work).
    void refuseReads(int error);
    /// Writes fail with `error` (0: they work).
    void refuseWrites(int error);
    /// Bytes the folder holds at most, counting settings.json, its asides and the temporary file
    /// a replace writes beside the old one; none: no limit.
    void capacity_set(std::optional<std::size_t> bytes);
    /// Writes tried so far, refused ones included.
    int writes() const;

    Engine::SettingsText Read() override;
    void Replace(const std::string& text) override;
    std::string KeepAside(const std::string& text) override;
    std::string name() const override { return real_.name(); }
    std::string folderName() const override { return real_.folderName(); }

private:
    /// Throws as the disk would before a write of `bytes` more.
    void Check(std::size_t bytes);
    std::size_t Used() const;

    std::filesystem::path folder_;
    Engine::SettingsFile real_;
    mutable std::mutex mutex_;
    int readError_ = 0;
    int writeError_ = 0;
    std::optional<std::size_t> capacity_;
    int writes_ = 0;
};

}  // namespace Testing
