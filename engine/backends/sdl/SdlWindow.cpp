#include "engine/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/window/Screen.h"

namespace Engine {
namespace {

constexpr const char* kTag = "Window";

KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        default: return KeyCode::None;
    }
}

KeyCode ToPadKey(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
        default: return KeyCode::None;
    }
}

int ToButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

SDL_Window* OpenWindow(const WindowSettings& settings, bool multisample) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            settings.width, settings.height, flags);
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings) : fullscreen_(settings.fullscreen) {
    if (settings.width <= 0 || settings.height <= 0) {
        throw std::invalid_argument("window size " + std::to_string(settings.width) + "x" +
                                    std::to_string(settings.height));
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw WindowError(std::string("no display for a window: ") + SDL_GetError());
    }
    // Controllers turn the tower; a machine without the subsystem still gets its window.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Multisampling smooths the ring edges; drivers without it still get a window.
    for (const bool multisample : {true, false}) {
        window_ = OpenWindow(settings, multisample);
        if (window_ != nullptr) {
            context_ = SDL_GL_CreateContext(window_);
            if (context_ != nullptr) {
                break;
            }
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (window_ == nullptr) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window with an OpenGL 3.3 core context: " + reason);
    }
    if (settings.vsync) {
        // Adaptive vsync first (tears rather than stalls on a late frame), then plain vsync.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    if (settings.icon != nullptr && !settings.icon->empty()) {
        SetIcon(*settings.icon);
    }
    RefreshSize();
    Log::Info(kTag, "{0}x{1} pixels on {2}, vsync {3}", width_, height_, driverName(), vsync_ ? "on" : "off");
}

SdlWindow::~SdlWindow() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    }
    if (controllers_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* SdlWindow::driverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "none";
}

void SdlWindow::RefreshSize() {
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) {
        // Some drivers report no drawable until the window is shown; points are the best guess.
        width_ = pointWidth_;
        height_ = pointHeight_;
    }
    if (width_ > 0 && height_ > 0) {
        Screen::size_set(width_, height_);
    }
}

void SdlWindow::fullscreen_set(bool value) {
    if (value == fullscreen_) {
        return;
    }
    if (value) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(kTag, "cannot switch fullscreen: {0}", SDL_GetError());
        return;
    }
    // Where no window manager answers, SDL keeps the desktop's size after leaving fullscreen;
    // the windowed size is asked for again so drawing matches the window.
    if (!value && windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
    fullscreen_ = value;
    RefreshSize();
}

void SdlWindow::SetIcon(const Image& icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.bytes().data()), icon.width(),
                                                              icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(kTag, "cannot set the window icon: {0}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::OpenController(int deviceIndex) {
    if (controller_ != nullptr || !SDL_IsGameController(deviceIndex)) {
        return;
    }
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (controller_ != nullptr) {
        Log::Info(kTag, "game controller: {0}", SDL_GameControllerName(static_cast<SDL_GameController*>(controller_)));
    }
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

glm::vec2 SdlWindow::ToScreen(float windowX, float windowY) const {
    const float scaleX = pointWidth_ > 0 ? static_cast<float>(width_) / pointWidth_ : 1.0f;
    const float scaleY = pointHeight_ > 0 ? static_cast<float>(height_) / pointHeight_ : 1.0f;
    return {windowX * scaleX, height_ - windowY * scaleY};
}

int SdlWindow::FingerSlot(long long sdlFinger) {
    auto found = fingers_.find(sdlFinger);
    if (found != fingers_.end()) {
        return found->second;
    }
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == slot; })) {
        ++slot;
    }
    fingers_[sdlFinger] = slot;
    return slot;
}

void SdlWindow::FreeFingerSlot(long long sdlFinger) { fingers_.erase(sdlFinger); }

void SdlWindow::Poll(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, input);
    }
}

void SdlWindow::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: input.FeedFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: input.FeedFocus(false); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) {
                break;
            }
            const bool down = event.type == SDL_KEYDOWN;
            if (down && event.key.keysym.sym == SDLK_F11) {
                fullscreen_set(!fullscreen_);
            }
            input.FeedKey(ToKeyCode(event.key.keysym.sym), down);
            break;
        }
        // SDL also reports a touch as a mouse: those copies are dropped, the finger events
        // already carry the touch (else a tap would press twice).
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            input.FeedPointer(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ToButton(event.button.button);
            if (button >= 0 && event.button.which != SDL_TOUCH_MOUSEID) {
                input.FeedPointer(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                input.FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.FeedScroll(glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(controller_))) ==
                    event.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
                controller_ = nullptr;
                input.FeedControllerStick({0.0f, 0.0f});
                input.FeedControllerShoulder(false, false);
                input.FeedControllerShoulder(true, false);
                for (int key = static_cast<int>(KeyCode::PadA); key <= static_cast<int>(KeyCode::PadRight); ++key) {
                    input.FeedKey(static_cast<KeyCode>(key), false);
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                auto* controller = static_cast<SDL_GameController*>(controller_);
                if (controller != nullptr) {
                    // SDL's y grows downwards; ours grows up.
                    const float x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
                    const float y = -SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
                    input.FeedControllerStick({x, y});
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER ||
                event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
                input.FeedControllerShoulder(event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                             event.type == SDL_CONTROLLERBUTTONDOWN);
            } else if (const KeyCode key = ToPadKey(event.cbutton.button); key != KeyCode::None) {
                input.FeedKey(key, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_TEXTINPUT:
            input.FeedText(event.text.text);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window, from the top.
            const glm::vec2 position(event.tfinger.x * width_, (1.0f - event.tfinger.y) * height_);
            const int finger = FingerSlot(static_cast<long long>(event.tfinger.fingerId));
            if (event.type == SDL_FINGERDOWN) {
                input.FeedTouchDown(finger, position);
            } else if (event.type == SDL_FINGERMOTION) {
                input.FeedTouchMove(finger, position);
            } else {
                input.FeedTouchUp(finger, position);
                FreeFingerSlot(static_cast<long long>(event.tfinger.fingerId));
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace Engine
