/*
 * Builds the concrete swipe source and hands the caller sole ownership.
 */
#include "framework/input/InputServiceCreator.h"

#include "framework/input/SwipeInput.h"

namespace Quor::AInput {

std::unique_ptr<ISwipeInput> InputServiceCreator::CreateSwipe() { return std::make_unique<SwipeInput>(); }

}  // namespace Quor::AInput
