/*
 * Ties a callback in the engine's frame loop to the life of its owner, checking a shared life
 * state before the engine pointer is used.
 */
#include "engine/core/FrameHook.h"

namespace Engine {

FrameHook::FrameHook(Runtime& runtime, FramePhase phase, std::function<void()> call)
    : runtime_(&runtime), engineLife_(runtime.lifeState()), id_(runtime.AddHook(phase, std::move(call))) {}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        // The hook held so far must leave its engine first, since its id is overwritten below.
        Remove();
        runtime_ = std::exchange(other.runtime_, nullptr);
        engineLife_ = std::move(other.engineLife_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void FrameHook::Remove() {
    if (Runtime* engine = runtime()) {
        engine->RemoveHook(id_);
    }
    runtime_ = nullptr;
    engineLife_.reset();
}

Runtime* FrameHook::runtime() const { return engineLife_ && engineLife_->alive ? runtime_ : nullptr; }

}  // namespace Engine
