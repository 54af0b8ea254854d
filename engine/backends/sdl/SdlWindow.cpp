#include "engine/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/gl/GlApi.h"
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

// The order differs from SDL's, which puts the middle button before the right one. Extra buttons
// give -1, which `Handle` drops.
int ToButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// One sample per pixel: the renderer draws the scene into a multisampled framebuffer of its
// own when its renderer string says that pays (engine/render/AntiAliasing.h).
SDL_Window* OpenWindow(const WindowSettings& settings, const std::optional<DesktopRect>& rect) {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // A page's canvas offers WebGL 2, which is OpenGL ES 3.0 (engine/backends/gl/GlApi.h).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (rect) {
        return SDL_CreateWindow(settings.title.c_str(), rect->x, rect->y, rect->width, rect->height, flags);
    }
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            settings.width, settings.height, flags);
}

std::vector<DesktopRect> Displays() {
    std::vector<DesktopRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}

// Where a shown window opens: where it was left while that is still reachable, else fitted to
// the first display's usable area when asked; none leaves SDL to centre the asked size.
std::optional<DesktopRect> FirstRect(const WindowSettings& settings) {
    if (settings.hidden) {
        return std::nullopt;
    }
    const std::vector<DesktopRect> displays = Displays();
    if (settings.rect && WindowPlacement::Reachable(*settings.rect, displays)) {
        return settings.rect;
    }
    SDL_Rect usable;
    if ((settings.fitToDisplay || settings.rect) && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const DesktopRect fitted = WindowPlacement::FitPortrait({usable.x, usable.y, usable.w, usable.h});
        if (!settings.rect) {
            return fitted;
        }
        // Left on a display that is gone: the kept size where it fits, on the first display.
        const int width = std::min(settings.rect->width, usable.w);
        const int height = std::min(settings.rect->height, usable.h);
        return DesktopRect{usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height};
    }
    return std::nullopt;
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings) {
    if (settings.width <= 0 || settings.height <= 0) {
        throw std::invalid_argument("window size " + std::to_string(settings.width) + "x" +
                                    std::to_string(settings.height));
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw WindowError(std::string("no display for a window: ") + SDL_GetError());
    }
    // Controllers turn the tower; a machine without the subsystem still gets its window.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    const std::optional<DesktopRect> rect = FirstRect(settings);
    window_ = OpenWindow(settings, rect);
    if (window_ != nullptr) {
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (window_ == nullptr) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(std::string("cannot open a window with an ") + GlApi::kContextName + " context: " + reason);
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
    if (settings.fullscreen) {
        // The window's first configuration is taken in before it is changed, or its late
        // report would undo the fullscreen size.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        fullscreen_set(true);
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    Log::Info(kTag, "{0}x{1} pixels at {2},{3} on {4}{5}, vsync {6}", width_, height_, x, y, driverName(),
              fullscreen_ ? ", fullscreen" : "", vsync_ ? "on" : "off");
}

// Goes from the dependent to what it depends on: the controller before its subsystem, the context
// before its window, and video last.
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

// Points are the unit of window and mouse coordinates, pixels that of drawing. On a display scaled
// by 2, a window of 800x600 points has a drawable of 1600x1200 pixels.
void SdlWindow::RefreshSize() {
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) {
        // Some drivers report no drawable until the window is shown; points are the best guess.
        width_ = pointWidth_;
        height_ = pointHeight_;
    }
    // A size of zero is not passed on, so `Screen` keeps its last usable one.
    if (width_ > 0 && height_ > 0) {
        Screen::size_set(width_, height_);
    }
}

void SdlWindow::fullscreen_set(bool value) {
    if (value == fullscreen_) {
        return;
    }
    if (value) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        windowedFrame_ = Frame();
        // A window manager frames its windows; with none, nobody would make the window fill the
        // display and SDL would draw for a size the window never takes, so it is done here.
        const bool managed = windowedFrame_.y > 0;
        if (!managed) {
            SDL_Rect display;
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
                Log::Warning(kTag, "cannot switch fullscreen: {0}", SDL_GetError());
                return;
            }
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            borderRemoved_ = true;
        } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning(kTag, "cannot switch fullscreen: {0}", SDL_GetError());
            return;
        } else {
            sdlFullscreen_ = true;
        }
    } else {
        if (sdlFullscreen_ && SDL_SetWindowFullscreen(window_, 0) != 0) {
            Log::Warning(kTag, "cannot leave fullscreen: {0}", SDL_GetError());
            return;
        }
        if (borderRemoved_) {
            SDL_SetWindowBordered(window_, SDL_TRUE);
        }
        // Where no window manager answers, SDL keeps the desktop's size after leaving fullscreen;
        // the windowed size and place are asked for again so drawing matches the window.
        if (windowed_.width > 0 && windowed_.height > 0) {
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        sdlFullscreen_ = false;
        borderRemoved_ = false;
    }
    fullscreen_ = value;
    RefreshSize();
}

glm::ivec2 SdlWindow::Frame() const {
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) {
        return {0, 0};
    }
    return {left, top};
}

std::optional<WindowPlacement> SdlWindow::placement() const {
    // The frame's corner: a window manager places a new window's frame where it is asked.
    WindowPlacement placement;
    placement.fullscreen = fullscreen_;
    glm::ivec2 frame = windowedFrame_;
    if (fullscreen_) {
        placement.rect = windowed_;
    } else {
        SDL_GetWindowPosition(window_, &placement.rect.x, &placement.rect.y);
        SDL_GetWindowSize(window_, &placement.rect.width, &placement.rect.height);
        frame = Frame();
    }
    placement.rect.x -= frame.x;
    placement.rect.y -= frame.y;
    return placement;
}

void SdlWindow::SetIcon(const Image& icon) {
    // The surface borrows the icon's pixels instead of copying them, and SDL's parameter is not
    // const, hence the cast. A row is four bytes per pixel, so an icon 32 wide has a pitch of 128.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.bytes().data()), icon.width(),
                                                              icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(kTag, "cannot set the window icon: {0}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    // SDL_SetWindowIcon keeps its own copy, so the surface can go at once.
    SDL_FreeSurface(surface);
}

// One controller is used at a time: while one is open, others are ignored. Joysticks for which SDL
// has no controller mapping are skipped too.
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

// Scales points to pixels, then flips y. With 800x600 points and 1600x1200 pixels, (100, 50)
// becomes (200, 1200 - 100) = (200, 1100). The scale is 1 while no point size is known.
glm::vec2 SdlWindow::ToScreen(float windowX, float windowY) const {
    const float scaleX = pointWidth_ > 0 ? static_cast<float>(width_) / pointWidth_ : 1.0f;
    const float scaleY = pointHeight_ > 0 ? static_cast<float>(height_) / pointHeight_ : 1.0f;
    return {windowX * scaleX, height_ - windowY * scaleY};
}

// Gives a finger the lowest number not in use and keeps it until the finger lifts. With fingers on
// 0 and 1, lifting the first frees 0, and the next touch gets 0 while the other stays 1.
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
            const SDL_Keycode sym = event.key.keysym.sym;
            const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
            if (down && (sym == SDLK_F11 || altEnter)) {
                fullscreen_set(!fullscreen_);
            }
            if (altEnter) {
                break;  // not a press of the focused button as well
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
