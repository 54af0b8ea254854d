// A frame hook owned by the object that plugged it in: it leaves the engine when it goes, and
// quietly does nothing if the engine went first. Start with `FrameHook(runtime, phase, call)`.
//
//   class Overlay {
//       Engine::FrameHook draw_{runtime, Engine::FramePhase::Render, [this] { Draw(); }};
//   };
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"

namespace Engine {

class FrameHook {
public:
    FrameHook() = default;
    /// Calls `call` at `phase` of every frame of `runtime` until this hook goes.
    FrameHook(Runtime& runtime, FramePhase phase, std::function<void()> call);
    ~FrameHook() { Remove(); }
    FrameHook(FrameHook&& other) noexcept { *this = std::move(other); }
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    /// Unplugs the hook now; later calls do nothing.
    void Remove();
    /// The engine this hook is plugged into, or nullptr once it was removed or the engine ended.
    Runtime* runtime() const;

private:
    Runtime* runtime_ = nullptr;
    std::shared_ptr<LifeState> engineLife_;
    int id_ = 0;
};

}  // namespace Engine
