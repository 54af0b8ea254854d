// The input state of the current frame: pointer, mouse buttons, touches with phases and keys.
// Start with `GetKeyDown`, `GetMouseButtonDown` and `GetTouch`. Each frame `Update` ages the
// previous frame's state and polls every source (the window, or a `SyntheticInput`); sources
// feed it through the [SECTION] Feeding calls.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerState.h"
#include "engine/input/Touch.h"

namespace Engine {

class Input;

/// Holds the input for one screen on top of everything (see `Input::Capture`); the input goes
/// back to everyone when it is dropped or reset. Safe to drop after its `Input` is gone.
class InputCapture {
public:
    InputCapture() = default;
    ~InputCapture() { reset(); }
    InputCapture(InputCapture&& other) noexcept : holds_(std::move(other.holds_)) {}
    InputCapture& operator=(InputCapture&& other) noexcept;
    InputCapture(const InputCapture&) = delete;
    InputCapture& operator=(const InputCapture&) = delete;

    void reset();
    explicit operator bool() const { return !holds_.expired(); }

private:
    friend class Input;
    explicit InputCapture(std::weak_ptr<int> holds);
    std::weak_ptr<int> holds_;
};

class Input {
public:
    /// Number of mouse buttons tracked: 0 left (the primary pointer), 1 right, 2 middle.
    static constexpr int kMouseButtonCount = 3;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The input state created last and still alive; std::logic_error when there is none.
    static Input& Current();
    static bool HasCurrent();

    // [SECTION] Frame
    /// Ages last frame's events (down/up flags, touch phases), then polls every source.
    void Update();
    /// Adds a source polled by `Update`; not owned, must outlive its registration.
    void AddSource(IInputSource& source);
    void RemoveSource(IInputSource& source);

    // [SECTION] Recording and replaying
    /// Called with every event taken from now on (one call per feeding call, not for the feeds
    /// it makes itself) and the source that fed it (nullptr outside a poll). For a recorder, or
    /// to tell a person's input from a script's. Returns an id for `RemoveFeedObserver`.
    using FeedObserver = std::function<void(const InputEvent&, const IInputSource*)>;
    int AddFeedObserver(FeedObserver observer);
    void RemoveFeedObserver(int id);
    /// Only what `source` feeds during its poll is taken from now on; the other sources are
    /// still polled (a window still reports its close) but what they feed is dropped. nullptr
    /// takes everyone again. Not owned. For a replay.
    void exclusiveSource_set(IInputSource* source) { exclusive_ = source; }

    // [SECTION] Capture
    /// Every query below then answers as if no key, button, wheel, text or finger were in
    /// use, until the capture goes: a screen on top of everything (a rewarded video) has the
    /// input. The pointer position still reads. Captures may overlap.
    [[nodiscard]] InputCapture Capture();
    bool captured() const { return *captures_ > 0; }
    /// Went down this frame, read through any capture: for the screen that holds it.
    bool CapturedKeyDown(KeyCode key) const { return down_[Index(key)]; }
    /// Hides `key` from every query until it goes up: the one who acted on it consumed it.
    void ConsumeKey(KeyCode key) { consumed_.set(Index(key)); }

    // [SECTION] Keys
    /// Held this frame (including the frame it went down).
    bool GetKey(KeyCode key) const { return Sees(key) && held_[Index(key)]; }
    /// Went down this frame.
    bool GetKeyDown(KeyCode key) const { return Sees(key) && down_[Index(key)]; }
    /// Went up this frame.
    bool GetKeyUp(KeyCode key) const { return Sees(key) && up_[Index(key)]; }
    bool anyKey() const { return !captured() && (held_ & ~consumed_).any(); }
    bool anyKeyDown() const { return !captured() && (down_ & ~consumed_).any(); }

    // [SECTION] Pointer
    /// Pointer position in screen pixels, origin bottom left, y up; z is 0.
    glm::vec3 mousePosition() const { return glm::vec3(mousePosition_, 0.0f); }
    /// std::out_of_range outside 0 .. kMouseButtonCount - 1, as for the two below.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    /// Scroll wheel movement this frame, in notches; y is positive away from the user.
    glm::vec2 mouseScrollDelta() const { return captured() ? glm::vec2(0.0f) : scrollDelta_; }
    /// Text typed this frame, UTF-8 (what the keys produced, with the keyboard layout applied).
    const std::string& inputString() const { return captured() ? kNothingTyped : typed_; }

    // [SECTION] Primary pointer
    /// The left mouse button, or while it is up the first finger, as one pointer: a player
    /// may use either. For the screens; the game reads `gamePointer`.
    PointerState primaryPointer() const { return captured() ? PointerState{} : RawPrimaryPointer(); }
    /// The primary pointer as the game sees it: nothing while a press that a control on screen
    /// took is held, so a click on a button never plays.
    PointerState gamePointer() const { return pointerTaken_ ? PointerState{} : primaryPointer(); }
    /// A control on screen takes this press of the primary pointer: `gamePointer` shows
    /// nothing from now until the pointer is up.
    void TakePrimaryPointer() { pointerTaken_ = RawPrimaryPointer().held; }
    bool primaryPointerTaken() const { return pointerTaken_; }

    // [SECTION] Touches
    int touchCount() const { return static_cast<int>(touches().size()); }
    /// Touch by index in the order the fingers went down; std::out_of_range past touchCount.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return captured() ? kNoTouches : touches_; }
    /// With multi-touch off only the first finger down is reported until it lifts.
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void multiTouchEnabled_set(bool value) { multiTouchEnabled_ = value; }
    /// True once any touch event arrived (a touch screen is in use).
    bool touchSupported() const { return touchSeen_; }

    // [SECTION] Window focus
    /// Whether the window has the keyboard focus (true until a window says otherwise).
    bool focused() const { return focused_; }

    // [SECTION] Game controller
    /// The first controller's left stick, x right and y up, each -1 .. 1; zero with none.
    glm::vec2 controllerStick() const { return stick_; }
    /// The first controller's left and right shoulder buttons, held.
    bool controllerShoulder(bool right) const { return shoulders_[right ? 1 : 0]; }

    // [SECTION] Feeding, called by input sources during `Poll`
    void FeedKey(KeyCode key, bool down);
    /// Pointer moved to a screen position (pixels, origin bottom left).
    void FeedPointer(const glm::vec2& position);
    /// A release in the frame of its press is held back to the next frame, so the press is seen.
    void FeedMouseButton(int button, bool down);
    void FeedScroll(const glm::vec2& notches);
    void FeedText(std::string_view utf8);
    void FeedTouchDown(int fingerId, const glm::vec2& position);
    void FeedTouchMove(int fingerId, const glm::vec2& position);
    void FeedTouchUp(int fingerId, const glm::vec2& position);
    void FeedTouchCancel(int fingerId);
    /// Lifts every key, button and finger at once (the window lost focus).
    void ReleaseAll();
    /// The window gained or lost the keyboard focus; losing it also lifts everything held.
    void FeedFocus(bool focused);
    /// The controller's left stick (each axis -1 .. 1, clamped).
    void FeedControllerStick(const glm::vec2& stick);
    void FeedControllerShoulder(bool right, bool held);

private:
    /// Brackets one feeding call: false when the event is dropped; the outermost call of a
    /// nest reports the event to the observer.
    class Feeding {
    public:
        Feeding(Input& input, const InputEvent& event);
        ~Feeding() { --input_.feedDepth_; }
        Feeding(const Feeding&) = delete;
        Feeding& operator=(const Feeding&) = delete;
        explicit operator bool() const { return taken_; }

    private:
        Input& input_;
        bool taken_;
    };

    static inline const std::string kNothingTyped;
    static inline const std::vector<Touch> kNoTouches;

    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    bool Sees(KeyCode key) const { return !captured() && !consumed_[Index(key)]; }
    Touch* FindTouch(int fingerId);
    PointerState RawPrimaryPointer() const;
    void AgeFrame();

    std::bitset<kKeyCodeCount> held_;
    std::bitset<kKeyCodeCount> down_;
    std::bitset<kKeyCodeCount> up_;
    std::bitset<kKeyCodeCount> consumed_;
    std::shared_ptr<int> captures_ = std::make_shared<int>(0);
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    std::string typed_;
    std::array<bool, kMouseButtonCount> mouseHeld_{};
    std::array<bool, kMouseButtonCount> mouseDown_{};
    std::array<bool, kMouseButtonCount> mouseUp_{};
    std::array<bool, kMouseButtonCount> releaseNextFrame_{};  // pressed and released within one frame
    std::vector<Touch> touches_;
    std::vector<int> liftNextFrame_;  // fingers that went down and up within one frame
    std::vector<IInputSource*> sources_;
    bool multiTouchEnabled_ = true;
    bool touchSeen_ = false;
    bool pointerTaken_ = false;
    bool focused_ = true;
    glm::vec2 stick_{0.0f};
    std::array<bool, 2> shoulders_{};
    Input* previousCurrent_ = nullptr;
    std::vector<std::pair<int, FeedObserver>> observers_;
    int nextObserverId_ = 1;
    IInputSource* exclusive_ = nullptr;
    IInputSource* polling_ = nullptr;
    int feedDepth_ = 0;
};

}  // namespace Engine
