#include "engine/settings/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/EngineConfig.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsFile.h"
#include "engine/settings/SettingsWriter.h"

namespace Engine {

namespace {
constexpr const char* kTag = "StoredSettings";

bool FitsInt(const nlohmann::json& value) {
    return value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

bool FitsFloat(const nlohmann::json& value) {
    // Beyond a float it would read as infinity and be saved as null, losing the value.
    return value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace

StoredSettings::StoredSettings(std::filesystem::path folder)
    : StoredSettings(std::make_shared<SettingsFile>(std::move(folder))) {}

StoredSettings::StoredSettings(std::shared_ptr<ISettingsFile> file) : file_(std::move(file)) {
    if (!file_) {
        throw std::invalid_argument("file");
    }
    writer_ = std::make_unique<SettingsWriter>(file_);
    Load();
}

StoredSettings::~StoredSettings() = default;

std::filesystem::path StoredSettings::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // Without HOME the result is a relative path, so it depends on the working directory.
        base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    return base / Config::kDataFolderName;
}

std::string StoredSettings::name() const { return file_->name(); }

void StoredSettings::Load() {
    SettingsText read = file_->Read();
    if (read.status == SettingsText::Status::Missing) {
        return;  // an empty store
    }
    if (read.status == SettingsText::Status::Unreadable) {
        unreadable_ = true;
        Fail(name() + " cannot be read (" + read.problem + ")",
             "; it is left as it is, and this session's progress and settings live in memory only");
        return;
    }
    original_ = std::move(read.text);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*original_);
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax: a number too large for any type is an out_of_range error.
        KeepOriginalAside(std::string("it does not parse (") + error.what() + "); the store starts empty");
        WaitForSaves();
        return;
    }
    if (!document.is_object()) {
        KeepOriginalAside("its top level is not a JSON object; the store starts empty");
        WaitForSaves();
        return;
    }
    nlohmann::json unusable = nlohmann::json::object();
    std::string keys;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (FitsInt(value)) {
            values_.emplace(key, value.get<int>());
        } else if (FitsFloat(value)) {
            values_.emplace(key, static_cast<float>(value.get<double>()));
        } else {
            unusable[key] = value;
            keys += (keys.empty() ? "\"" : ", \"") + key + "\" = " + value.dump().substr(0, 40);
        }
    }
    if (unusable.empty() && Text() == *original_) {
        handed_ = original_;  // the file holds what a save would write
    }
    if (!unusable.empty()) {
        writer_->KeepAside(unusable.dump(2) + "\n", "these values are not a text, an integer or a float: " + keys +
                                                        "; every other key is kept");
        WaitForSaves();
    }
}

std::string StoredSettings::Text() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
    }
    return document.dump(2) + "\n";
}

void StoredSettings::KeepOriginalAside(std::string reason) {
    if (originalAside_ || !original_) {
        return;
    }
    originalAside_ = true;
    writer_->KeepAside(*original_, std::move(reason));
}

bool StoredSettings::Save() {
    if (unreadable_) {
        return false;
    }
    std::string text = Text();
    if (text == handed_) {
        // The writer ends with the last text handed to it: once it is done the disk holds this,
        // and a write with its two syncs costs a frame or more.
        WaitForSaves();
        if (problem_.empty()) {
            return true;
        }
    }
    handed_ = text;
    writer_->Write(std::move(text));
    writer_->Wait();
    CollectResults();
    return problem_.empty();
}

void StoredSettings::SaveInBackground() {
    if (unreadable_) {
        return;
    }
    std::string text = Text();
    if (text != handed_ || !problem_.empty()) {
        handed_ = text;
        writer_->Write(std::move(text));
    }
}

void StoredSettings::WaitForSaves() {
    writer_->Wait();
    CollectResults();
}

void StoredSettings::CollectResults() {
    for (const SettingsWriter::Report& report : writer_->TakeReports()) {
        switch (report.kind) {
            case SettingsWriter::Report::Kind::Saved:
                if (!problem_.empty()) {
                    Log::Info(kTag, "{0} is saved again", name());
                    problem_.clear();
                }
                break;
            case SettingsWriter::Report::Kind::KeptAside:
                Log::Error(kTag, "{0}: {1}; what could not be read is kept in {2}", name(), report.reason, report.detail);
                break;
            case SettingsWriter::Report::Kind::Failed:
                Fail(report.reason.empty() ? report.detail
                                           : name() + ": " + report.reason + "; they cannot be kept aside (" +
                                                 report.detail + "), so the file is not written over",
                     "; progress and settings live in memory until a save succeeds");
                break;
        }
    }
}

void StoredSettings::Fail(const std::string& problem, std::string_view consequence) {
    if (problem == problem_) {
        return;  // said once already
    }
    problem_ = problem;
    noticeTaken_ = false;
    Log::Error(kTag, "{0}{1}", problem, consequence);
}

std::string StoredSettings::TakeNotice() {
    if (problem_.empty() || noticeTaken_) {
        return {};
    }
    noticeTaken_ = true;
    return problem_;
}

// std::get_if gives nullptr for another kind, so no conversion takes place: an int under `key`
// makes GetFloat return its default. The pointer refers into values_ and must not outlive a change
// to that entry.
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

}  // namespace Engine
