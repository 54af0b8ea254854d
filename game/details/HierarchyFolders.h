// The scene's top-level folders by kind, found once by name, and re-parenting under them so
// the scene tree stays ordered. Start with `PlaceUnder(node, FolderType::Players)`.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/di/IInjectable.h"

namespace Main::Game::Details {

class HierarchyFolders final : public Engine::Behaviour, public Engine::IInjectable {
public:
    enum class FolderType { Players = 0, HelixPoll = 1, Canvas = 2, Gameplays = 3, Effects = 4, Particles = 5 };
    static constexpr int kFolderCount = 6;
    static const char* NameOf(FolderType type);

    /// Finds every folder by name (warning "Filed to find folder: " + name for a missing one)
    /// and binds itself in the scene's container.
    void Inject(Engine::Container& container) override;

    /// The folder's node, or none when it was not found.
    Engine::Transform* FindFolder(FolderType type) const;
    /// Moves `target` under the folder keeping its local placement; a missing folder logs the
    /// not-implemented warning and leaves it where it is.
    void PlaceUnder(Engine::Transform& target, FolderType type) const;

private:
    std::array<Engine::WeakRef<Engine::Transform>, kFolderCount> folders_;
};

}  // namespace Main::Game::Details
