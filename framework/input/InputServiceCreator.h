// Makes the framework's input gesture sources, so callers need not know their classes.
// Start with `CreateSwipe()`.
#pragma once

#include <memory>

#include "framework/input/ISwipeInput.h"

namespace Quor::AInput {

class InputServiceCreator {
public:
    InputServiceCreator() = delete;
    /// A new swipe source over the engine's input.
    static std::unique_ptr<ISwipeInput> CreateSwipe();
};

}  // namespace Quor::AInput
