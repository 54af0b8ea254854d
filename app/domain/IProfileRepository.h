// The store of the player's progress between launches. Start with `GetProfile`: change the
// returned object in place, then hand it to `SaveProfile`.
#pragma once

#include <memory>

#include "app/domain/Profile.h"

namespace Main::Domain {

class IProfileRepository {
public:
    virtual ~IProfileRepository() = default;
    /// Deletes every stored setting of the application and forgets the cached profile.
    virtual void Reset() = 0;
    /// The cached profile, loaded from the stored settings on first use.
    virtual std::shared_ptr<Profile> GetProfile() = 0;
    /// Stores the version and `profile` and starts writing the stored settings to disk at once,
    /// off the caller's thread; false when the store already knows the disk refuses (the write
    /// is tried again at the next save).
    virtual bool SaveProfile(const Profile& profile) = 0;
};

}  // namespace Main::Domain
