// The whole application drawn offscreen at one window size and led through the moments a player
// meets: the title, play with a streak and a fever's crash, the pause panel, a death with its
// result screen (free retry, then the video retry) and the video. Between the moments the frames
// run undrawn. Start with `ScreenTour tour({720, 1280}, dataDir, assets)`, then `tour.Title()` and
// `tour.Capture()`; tests read the texts on screen with `DrawnTexts()`.
//
//   ScreenTour tour({360, 640}, temp.path(), Testing::AssetFolder::Shipped());
//   tour.Title();
//   Engine::Image title = tour.Capture();
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/SyntheticInput.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"

namespace Main::App::Details {
class AppHost;
}
namespace Main::Game::Details {
class GameWorld;
}

namespace Testing {

class ScreenTour {
public:
    /// Opens the application offscreen at `size` pixels on a fed clock, seeded, over the assets
    /// of `assets` (empty: the default root), and runs the splash into the game scene.
    /// `Engine::WindowError` when no GL context can be made.
    ScreenTour(glm::ivec2 size, const std::filesystem::path& dataDir, const std::filesystem::path& assets = {},
               std::uint64_t seed = 7);
    ~ScreenTour();

    /// The level waits for its first touch under the title.
    void Title();
    /// The autopilot plays until `streak` pads passed in a row show their floating texts.
    bool PlayToStreak(int streak);
    /// The autopilot plays until a fever's last crash shows "CRASH".
    bool PlayToCrash();
    /// The autopilot plays until the ball is in fever mode.
    bool PlayToFever();
    /// Play stops under the pause panel.
    void Pause();
    void Resume();
    /// The autopilot steers the ball onto a deadly piece (starting the level if it waits) until
    /// the result screen shows. False when it never showed.
    bool DieAndShowResult();
    /// The result screen's retry, as a click on it; with a video due, the video then shows.
    void Retry();
    /// Runs `seconds` of frames undrawn.
    void Run(float seconds);

    /// Draws the current frame and reads it back.
    Engine::Image Capture();
    /// Every text on the screens now, top canvas last, as drawn in the last frame's layout.
    std::vector<Engine::DrawnText> DrawnTexts() const;

    Main::Game::Details::GameWorld& world() const;
    Main::App::Details::AppHost& host() { return *host_; }

private:
    void Step();
    template <class Done>
    bool RunUntil(Done done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// The autopilot plays on; `seekDeath`: it steers the ball onto a deadly piece.
    void StartPilot(bool seekDeath);
    void StopPilot();
    bool FloatingTextShows(const char* text) const;

    Engine::SyntheticInput player_;
    std::unique_ptr<Main::App::Details::AppHost> host_;
    bool piloted_ = false;
    bool seekDeath_ = false;
};

}  // namespace Testing
