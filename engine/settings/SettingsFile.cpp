#include "engine/settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/EngineConfig.h"
#include "engine/platform/PersistentStorage.h"

namespace Engine {

namespace {

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Writes `text` into a file opened with `flags`, flushed to the disk; a file left half-written
// is removed, so a full disk is not filled further by our own leftovers.
void WriteFlushed(const std::filesystem::path& path, const std::string& text, int flags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        Fail(errno, "cannot create", path);
    }
    const auto fail = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        Fail(error, what, path);
    };
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        fail("cannot flush");
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        Fail(error, "cannot close", path);
    }
}

void FlushFolder(const std::filesystem::path& folder) {
    // A rename or a new name lives in the folder; flush it too so it survives a power cut.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / Config::kSettingsFileName) {}

SettingsText SettingsFile::Read() {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};  // no file, or no folder yet
        }
        return {SettingsText::Status::Unreadable, {}, std::strerror(errno)};
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return {SettingsText::Status::Unreadable, {}, "it is a folder, not a file"};
    }
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return {SettingsText::Status::Unreadable, {}, std::strerror(error)};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {SettingsText::Status::Read, std::move(text), {}};
}

std::filesystem::path SettingsFile::Target() const {
    std::filesystem::path target = file_;
    std::error_code error;
    // A bounded walk: a loop of links ends in the rename failing with a clear error.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

void SettingsFile::CreateFolder() const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        throw std::system_error(error, "cannot create " + folder_.string());
    }
}

void SettingsFile::Replace(const std::string& text) {
    CreateFolder();
    const std::filesystem::path target = Target();
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    WriteFlushed(temporary, text, O_TRUNC);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(error, "cannot replace", target);
    }
    FlushFolder(target.parent_path());
    PersistentStorage::Flush();
}

std::string SettingsFile::KeepAside(const std::string& text) {
    CreateFolder();
    const std::string stamp = TimeStamp();
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + stamp;
    for (int n = 1;; ++n) {
        try {
            WriteFlushed(aside, text, O_EXCL);
            break;
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::file_exists || n > 1000) {
                throw;
            }
        }
        aside = file_;
        aside += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    FlushFolder(folder_);
    PersistentStorage::Flush();
    return aside.string();
}

}  // namespace Engine
