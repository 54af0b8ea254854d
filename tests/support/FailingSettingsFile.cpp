#include "tests/support/FailingSettingsFile.h"

#include <cstring>
#include <system_error>

namespace Testing {

FailingSettingsFile::FailingSettingsFile(std::filesystem::path folder) : folder_(folder), real_(std::move(folder)) {}

void FailingSettingsFile::refuseReads(int error) {
    std::lock_guard lock(mutex_);
    readError_ = error;
}

void FailingSettingsFile::refuseWrites(int error) {
    std::lock_guard lock(mutex_);
    writeError_ = error;
}

void FailingSettingsFile::capacity_set(std::optional<std::size_t> bytes) {
    std::lock_guard lock(mutex_);
    capacity_ = bytes;
}

int FailingSettingsFile::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::size_t FailingSettingsFile::Used() const {
    std::size_t used = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.is_regular_file(error)) {
            used += static_cast<std::size_t>(entry.file_size(error));
        }
    }
    return used;
}

void FailingSettingsFile::Check(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    ++writes_;
    if (writeError_ != 0) {
        throw std::system_error(writeError_, std::generic_category(), "cannot create " + real_.folderName());
    }
    if (capacity_ && Used() + bytes > *capacity_) {
        throw std::system_error(ENOSPC, std::generic_category(), "cannot write " + real_.name() + ".tmp");
    }
}

Engine::SettingsText FailingSettingsFile::Read() {
    {
        std::lock_guard lock(mutex_);
        if (readError_ != 0) {
            return {Engine::SettingsText::Status::Unreadable, {}, std::strerror(readError_)};
        }
    }
    return real_.Read();
}

void FailingSettingsFile::Replace(const std::string& text) {
    Check(text.size());
    real_.Replace(text);
}

std::string FailingSettingsFile::KeepAside(const std::string& text) {
    Check(text.size());
    return real_.KeepAside(text);
}

}  // namespace Testing
