/*
 * Observes the input feed and ends the autopilot's turn at the first deliberate event from another
 * source. The observer stays registered until destruction, but a flag makes it ignore everything
 * after the handover.
 */
#include "app/details/AttractMode.h"

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace Main::App::Details {
namespace {
/// A stick pushed less than this far is a resting controller.
constexpr float kStickDeadZone = 0.3f;
}  // namespace

AttractMode::AttractMode(Engine::Input& input, const Engine::IInputSource& pilot, std::function<void()> handOver)
    : input_(input) {
    // The callback keeps a reference to `pilot` and compares its address, so `pilot` must outlive
    // this object.
    observer_ = input_.AddFeedObserver(
        [this, &pilot, handOver = std::move(handOver)](const Engine::InputEvent& event, const Engine::IInputSource* from) {
            if (handedOver_ || from == &pilot || !IsDeliberate(event)) return;
            // Set before the call, so an event fed from inside `handOver` cannot trigger it again.
            handedOver_ = true;
            handOver();
        });
}

// The observer captures `this`, so it must be removed, and `input` must still exist here.
AttractMode::~AttractMode() { input_.RemoveFeedObserver(observer_); }

bool AttractMode::IsDeliberate(const Engine::InputEvent& event) {
    using Kind = Engine::InputEvent::Kind;
    switch (event.kind) {
        case Kind::Key:
        case Kind::Button:
        case Kind::Shoulder: return event.on;
        case Kind::TouchDown:
        case Kind::Text: return true;
        case Kind::Scroll: return event.value != glm::vec2(0.0f);
        // A push of (0.2, 0.2) has length about 0.28 and is ignored; (0.3, 0.1) has about 0.32 and
        // counts.
        case Kind::Stick: return glm::length(event.value) > kStickDeadZone;
        case Kind::Pointer:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
        case Kind::ReleaseAll:
        case Kind::Focus: return false;
    }
    return false;
}

}  // namespace Main::App::Details
