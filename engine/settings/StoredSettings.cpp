#include "engine/settings/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/EngineConfig.h"
#include "engine/log/Log.h"
#include "engine/platform/PersistentStorage.h"

namespace Engine {

namespace {
constexpr const char* kTag = "StoredSettings";

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void WriteAll(int fd, const std::string& text, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", path);
        }
        written += static_cast<std::size_t>(n);
    }
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
}  // namespace

StoredSettings::StoredSettings(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / Config::kSettingsFileName) {
    Load();
}

std::filesystem::path StoredSettings::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    return base / Config::kDataFolderName;
}

void StoredSettings::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;  // no file yet: an empty store
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax: a number too large for any type is an out_of_range error.
        MoveAside(error.what());
        return;
    }
    if (!document.is_object()) {
        MoveAside("the top level is not a JSON object");
        return;
    }
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            loaded.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            loaded.emplace(key, value.get<int>());
        } else if (value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            // Beyond a float it would read as infinity and be saved as null, losing the file.
            loaded.emplace(key, static_cast<float>(value.get<double>()));
        } else {
            MoveAside("the value of \"" + key + "\" is not a text, an integer or a float");
            return;
        }
    }
    values_ = std::move(loaded);
}

void StoredSettings::MoveAside(const std::string& reason) {
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + TimeStamp();
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = file_;
        aside += ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        Log::Error(kTag, "{0} cannot be read ({1}) nor moved aside ({2}); starting empty and leaving it in place",
                   file_.string(), reason, error.message());
    } else {
        Log::Error(kTag, "{0} cannot be read ({1}); moved it to {2} and started empty", file_.string(), reason,
                   aside.string());
    }
    values_.clear();
}

template <class T>
const T* StoredSettings::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found != values_.end() ? std::get_if<T>(&found->second) : nullptr;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* text = Find<std::string>(key);
    return text != nullptr ? *text : std::string(defaultValue);
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    const auto* number = Find<int>(key);
    return number != nullptr ? *number : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    const auto* number = Find<float>(key);
    return number != nullptr ? *number : defaultValue;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}
void StoredSettings::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }
void StoredSettings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("value");  // JSON has no form for it; it would not read back
    }
    values_.insert_or_assign(std::string(key), value);
}

bool StoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void StoredSettings::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
}

void StoredSettings::DeleteAll() { values_.clear(); }

void StoredSettings::Save() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
    }
    const std::string text = document.dump(2) + "\n";

    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        throw std::system_error(error, "cannot create " + folder_.string());
    }
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("cannot create", temporary);
    }
    try {
        WriteAll(fd, text, temporary);
        if (::fsync(fd) != 0) {
            Fail("cannot flush", temporary);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        Fail("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        Fail("cannot replace", file_);
    }
    // The rename itself lives in the folder; flush that too so it survives a power cut.
    const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    PersistentStorage::Flush();
}

}  // namespace Engine
