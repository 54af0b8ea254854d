// A swipe source: the primary pointer's press, hold and release as three events carrying the
// pointer as a world point. Start with `InputServiceCreator::CreateSwipe()`, subscribe, and call
// `Tick` once per frame. Subscribing and unsubscribing are safe from any thread.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace Quor::AInput {

class ISwipeInput {
public:
    using Handler = std::function<void(const glm::vec3&)>;
    /// Names one subscription, for unsubscribing.
    struct Subscription {
        std::uint64_t id = 0;
        friend bool operator==(Subscription, Subscription) = default;
    };

    virtual ~ISwipeInput() = default;

    /// The pointer went down this frame.
    virtual Subscription onStarted_add(Handler handler) = 0;
    virtual void onStarted_remove(Subscription subscription) = 0;
    /// The pointer is held (every frame after the one it went down).
    virtual Subscription onSwiping_add(Handler handler) = 0;
    virtual void onSwiping_remove(Subscription subscription) = 0;
    /// The pointer went up this frame.
    virtual Subscription onEnded_add(Handler handler) = 0;
    virtual void onEnded_remove(Subscription subscription) = 0;

    /// Raises this frame's event, if any; `dt` is not used.
    virtual void Tick(float dt) = 0;
};

}  // namespace Quor::AInput
