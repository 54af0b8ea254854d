/*
 * Looks up six named scene objects at injection and keeps weak references to their transforms in
 * an array indexed by the enum value. `Inject` has to run before any lookup; until then
 * `FindFolder` gives null and `PlaceUnder` leaves its target alone.
 */
#include "game/details/HierarchyFolders.h"

#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "framework/dev/DevLog.h"

namespace Main::Game::Details {

const char* HierarchyFolders::NameOf(FolderType type) {
    // The order must match the values of `FolderType`: Canvas is 2 and reads the third name. A new
    // kind needs an enumerator, a name here and a higher `kFolderCount`.
    static constexpr const char* kNames[kFolderCount] = {"Players", "HelixPoll", "Canvas",
                                                         "Gameplays", "Effects", "Particles"};
    return kNames[static_cast<int>(type)];
}

void HierarchyFolders::Inject(Engine::Container& container) {
    for (int i = 0; i < kFolderCount; ++i) {
        const char* name = NameOf(static_cast<FolderType>(i));
        Engine::GameObject* folder = scene().Find(name, true);
        if (folder == nullptr) {
            Engine::Log::Warning(std::string("Filed to find folder: ") + name);
            // Clears the slot, so a repeated injection does not keep a folder found earlier.
            folders_[static_cast<std::size_t>(i)].reset();
        } else {
            folders_[static_cast<std::size_t>(i)] = Engine::WeakRef<Engine::Transform>(folder->transform());
        }
    }
    container.BindInstance<HierarchyFolders>(*this);
}

Engine::Transform* HierarchyFolders::FindFolder(FolderType type) const {
    return folders_[static_cast<std::size_t>(type)].get();
}

void HierarchyFolders::PlaceUnder(Engine::Transform& target, FolderType type) const {
    Engine::Transform* folder = FindFolder(type);
    if (folder == nullptr) {
        Quor::Dev::DevLog::NotImplemented();
        return;
    }
    target.SetParent(folder, false);
}

}  // namespace Main::Game::Details
