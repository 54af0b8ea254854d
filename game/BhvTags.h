// The names by which the game classifies objects and contacts: tags, physics layers and the
// kill event. Start with `BhvTags::DeathPiece`.
#pragma once

#include "framework/world/IEvent.h"

namespace Main::Game {

struct BhvTags {
    static constexpr const char* Ball = "Ball";
    static constexpr const char* PassZone = "PassZone";
    static constexpr const char* ExitZone = "ExitZone";
    static constexpr const char* SafePiece = "SafePiece";
    static constexpr const char* DeathPiece = "DeathPiece";
};

/// The physics layers the game's templates stand on, as masks; "Settings/Layers" names them
/// (`LayersInstaller`).
struct BhvLayers {
    static constexpr int PadLayer = 8;
    static constexpr int BallLayer = 9;
    static constexpr unsigned Pad = 1u << PadLayer;
    static constexpr unsigned Ball = 1u << BallLayer;
    static constexpr unsigned Collide = Pad | Ball;
};

/// Sent to every entity; pads answer it by logging "Kill".
class EvKill final : public Quor::World::IEvent {};

}  // namespace Main::Game
