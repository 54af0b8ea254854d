#include "app/domain/details/ProfileRepositoryPref.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"

namespace Main::Domain::Details {

namespace {
constexpr const char* kTag = "ProfileRepository";

// A best score or level as stored: a whole number from 0 up, also when a hand or another tool
// wrote it as 5000.0 or "5000". Anything else is damage, not a number to play from.
std::optional<std::int32_t> StoredCount(const nlohmann::json& value) {
    if (value.is_string()) {
        const nlohmann::json parsed = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
        return parsed.is_number() ? StoredCount(parsed) : std::nullopt;
    }
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (value.is_number_float() && number != std::floor(number)) {
        return std::nullopt;
    }
    if (value.is_number_integer() ? (value < 0 || value > std::numeric_limits<std::int32_t>::max())
                                  : !(number >= 0.0 && number <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return value.is_number_integer() ? value.get<std::int32_t>() : static_cast<std::int32_t>(number);
}
}  // namespace

ProfileRepositoryPref::ProfileRepositoryPref() : ProfileRepositoryPref(Engine::Runtime::Current().settings()) {}

ProfileRepositoryPref::ProfileRepositoryPref(Engine::StoredSettings& settings) : settings_(settings) {}

void ProfileRepositoryPref::Reset() {
    settings_.DeleteAll();
    // Without the version put back, the next GetProfile would find a mismatch and wipe everything
    // again.
    settings_.SetString(KEY_VERSION, version);
    profile_.reset();
}

std::shared_ptr<Profile> ProfileRepositoryPref::GetProfile() {
    if (profile_) {
        return profile_;
    }
    // A missing version reads as "0.0", so a first launch goes through Reset as well.
    if (settings_.GetString(KEY_VERSION, "0.0") != version) {
        Reset();
    }
    profile_ = LoadProfile();
    return profile_;
}

std::shared_ptr<Profile> ProfileRepositoryPref::LoadProfile() {
    auto profile = std::make_shared<Profile>();
    const std::string text = settings_.GetString(KEY_PROFILE, "");
    if (text.empty()) {
        return profile;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // also out_of_range: a number too large
        Engine::Log::Error(kTag, "the stored profile is not valid JSON ({0}); starting from zeros, the text is kept under \"{1}\"",
                           error.what(), KEY_UNREADABLE_PROFILE);
        settings_.SetString(KEY_UNREADABLE_PROFILE, text);
        return profile;
    }
    if (!document.is_object()) {
        Engine::Log::Error(kTag, "the stored profile is not a JSON object; starting from zeros, the text is kept under \"{0}\"",
                           KEY_UNREADABLE_PROFILE);
        settings_.SetString(KEY_UNREADABLE_PROFILE, text);
        return profile;
    }
    std::string damaged;
    Quor::Base::ForEachField(*profile, [&](std::string_view name, auto& field) {
        auto member = document.find(std::string(name));
        if (member == document.end()) {
            return;
        }
        if (auto number = StoredCount(*member)) {
            field = *number;
        } else {
            damaged += (damaged.empty() ? "" : ", ") + std::string(name) + " = " + member->dump().substr(0, 40);
        }
    });
    if (!damaged.empty()) {
        Engine::Log::Error(kTag, "the stored profile holds what is no count from 0 to 2147483647 ({0}); it reads as 0, "
                           "and the stored settings are kept aside before the next save", damaged);
        settings_.KeepOriginalAside("the profile holds " + damaged);
    }
    return profile;
}

bool ProfileRepositoryPref::SaveProfile(const Profile& profile) {
    settings_.SetString(KEY_VERSION, version);
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    Quor::Base::ForEachField(profile, [&](std::string_view name, const auto& field) { document[std::string(name)] = field; });
    settings_.SetString(KEY_PROFILE, document.dump());
    // Off the frame: the writer thread replaces the file; a failure is logged by the store.
    settings_.SaveInBackground();
    return settings_.problem().empty();
}

}  // namespace Main::Domain::Details
