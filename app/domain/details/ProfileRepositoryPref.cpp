/*
 * Keeps one profile object in memory and moves it to and from JSON text in the stored settings.
 * The first GetProfile checks the stored version, wipes the settings if it differs, and caches
 * what LoadProfile builds; later calls return that same object. SaveProfile writes the profile it
 * is given and leaves the cache alone. Loading and saving both walk the field list in Profile, so
 * a field added there is stored and read without changes here.
 */
#include "app/domain/details/ProfileRepositoryPref.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>
#include <type_traits>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/settings/StoredSettings.h"

namespace Main::Domain::Details {

namespace {
constexpr const char* kTag = "ProfileRepository";
}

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
    Quor::Base::ForEachField(*profile, [&](std::string_view name, auto& field) {
        using Value = std::decay_t<decltype(field)>;
        auto member = document.find(std::string(name));
        // An absent member keeps its default of 0 without a warning, so text saved before a field
        // was added still loads.
        if (member == document.end()) {
            return;
        }
        // The range is tested before the conversion, which would not report a number that does not
        // fit: 2147483648 is refused and the field stays 0. The other fields still load.
        if (member->is_number_integer() && *member >= std::numeric_limits<Value>::min() &&
            *member <= std::numeric_limits<Value>::max()) {
            field = member->template get<Value>();
        } else {
            Engine::Log::Warning(kTag, "the stored profile member {0} = {1} is not a 32-bit integer; it reads as 0",
                                 name, member->dump());
        }
    });
    return profile;
}

bool ProfileRepositoryPref::SaveProfile(const Profile& profile) {
    settings_.SetString(KEY_VERSION, version);
    // The ordered JSON type keeps members in the order of the field list rather than sorted by
    // name.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    Quor::Base::ForEachField(profile, [&](std::string_view name, const auto& field) { document[std::string(name)] = field; });
    settings_.SetString(KEY_PROFILE, document.dump());
    try {
        settings_.Save();
    } catch (const std::exception& error) {
        Engine::Log::Error(kTag, "the profile could not be written: {0}", error.what());
        return false;
    }
    return true;
}

}  // namespace Main::Domain::Details
