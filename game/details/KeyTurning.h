// Turning the tower without a pointer: Left/Right or A/D, and a game controller's left stick,
// D-pad or shoulder buttons, at the rate of a steady drag across part of the screen. A turn key also
// starts a waiting level, as a first touch does. A scene object of the game scene; the drag of
// `RotatingPoll` stays the main control and wins while it lasts.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/di/IInjectable.h"

namespace Engine {
class Input;
}

namespace Main::Game::Details {

class GameWorld;
class LevelStart;
class RotatingPoll;
struct GameConfig;

class KeyTurning final : public Engine::Behaviour, public Engine::IInjectable {
public:
    /// Screen widths of drag per second a held key stands for.
    static constexpr float kWidthsPerSecond = 0.6f;
    /// Stick deflection below this is ignored.
    static constexpr float kStickDeadZone = 0.25f;

    KeyTurning() = default;
    KeyTurning(const KeyTurning& other) : Engine::Behaviour(other), Engine::IInjectable(other) {}

    void Inject(Engine::Container& container) override;

    /// -1 .. 1: the way the keys, stick and shoulders of `input` ask to turn (positive: as a
    /// drag to the right).
    static float Direction(const Engine::Input& input);

protected:
    void Update() override;

private:
    const GameWorld* world_ = nullptr;
    std::shared_ptr<LevelStart> levelStart_;
    std::shared_ptr<RotatingPoll> rotatingPoll_;
    std::shared_ptr<const GameConfig> config_;
};

}  // namespace Main::Game::Details
