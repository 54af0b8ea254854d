// The profile store over the stored settings: the profile as compact JSON under "profile",
// its format version under "version". Start with `IProfileRepository`.
#pragma once

#include <memory>
#include <string>

#include "app/domain/IProfileRepository.h"

namespace Engine {
class StoredSettings;
}

namespace Main::Domain::Details {

class ProfileRepositoryPref final : public IProfileRepository {
public:
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_PROFILE = "profile";
    /// Where a stored profile text that is not valid JSON is kept, so nothing is lost.
    static constexpr const char* KEY_UNREADABLE_PROFILE = "profile.unreadable";

    /// Over the running engine's stored settings.
    ProfileRepositoryPref();
    /// Over `settings`, which must outlive the store.
    explicit ProfileRepositoryPref(Engine::StoredSettings& settings);

    void Reset() override;
    std::shared_ptr<Profile> GetProfile() override;
    bool SaveProfile(const Profile& profile) override;

    /// A new profile from the text under "profile" (zeros when absent, empty or unreadable).
    std::shared_ptr<Profile> LoadProfile();

    const std::string version = "0.1";

private:
    Engine::StoredSettings& settings_;
    std::shared_ptr<Profile> profile_;
};

}  // namespace Main::Domain::Details
