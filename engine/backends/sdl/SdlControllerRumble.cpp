#include "engine/backends/sdl/SdlControllerRumble.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace Engine {

SdlControllerRumble::SdlControllerRumble() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) {
        Log::Warning("Platform", "No game controllers ({0}); vibration does nothing",
                     SDL_GetError());
    }
}

SdlControllerRumble::~SdlControllerRumble() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// The open controller while it stays attached, else the first attached one that can rumble.
void* SdlControllerRumble::Controller() {
    if (!initialised_) {
        return nullptr;
    }
    auto* open = static_cast<SDL_GameController*>(controller_);
    if (open != nullptr && SDL_GameControllerGetAttached(open) == SDL_TRUE) {
        return open;
    }
    if (open != nullptr) {
        SDL_GameControllerClose(open);
        controller_ = nullptr;
    }
    SDL_GameControllerUpdate();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) != SDL_TRUE) {
            continue;
        }
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate != nullptr && SDL_GameControllerHasRumble(candidate) == SDL_TRUE) {
            controller_ = candidate;
            return candidate;
        }
        if (candidate != nullptr) {
            SDL_GameControllerClose(candidate);
        }
    }
    return nullptr;
}

bool SdlControllerRumble::Available() {
    return Controller() != nullptr;
}

void SdlControllerRumble::Rumble(float strength, std::uint32_t milliseconds) {
    auto* controller = static_cast<SDL_GameController*>(Controller());
    if (controller == nullptr) {
        return;
    }
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(controller, level, level, milliseconds);
}

void SdlControllerRumble::Stop() {
    if (auto* controller = static_cast<SDL_GameController*>(Controller())) {
        SDL_GameControllerRumble(controller, 0, 0, 0);
    }
}

}  // namespace Engine
