// A detector of circles drawn in one continuous stroke; it calls back from the second circle on.
// Start with `CircularGesture` on a scene object and `onGestureDone_set`.
#pragma once

#include <functional>

namespace Quor::AInput {

class ICircularGesture {
public:
    using Callback = std::function<void()>;
    virtual ~ICircularGesture() = default;
    virtual const Callback& onGestureDone() const = 0;
    virtual void onGestureDone_set(Callback callback) = 0;
};

}  // namespace Quor::AInput
