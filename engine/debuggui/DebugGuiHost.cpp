/*
 * Ties a debug GUI frame to two engine phases: the `BeforeGui` hook gathers input and opens it,
 * the `AfterGui` hook closes it and copies the draw list.
 */
#include "engine/debuggui/DebugGuiHost.h"

#include "engine/core/Runtime.h"
#include "engine/debuggui/DebugGuiInputReader.h"

namespace Engine {

DebugGuiHost::DebugGuiHost(Runtime& runtime, InputSource inputSource)
    : runtime_(runtime), inputSource_(std::move(inputSource)) {
    beginHook_ = FrameHook(runtime_, FramePhase::BeforeGui, [this] {
        DebugGuiInput input = inputSource_ ? inputSource_() : DebugGuiInputReader::ReadCurrent();
        // Replaces the source's own value; unscaled time ignores the game's time scale.
        input.deltaTime = runtime_.time().unscaledDeltaTime();
        gui_.BeginFrame(input);
    });
    endHook_ = FrameHook(runtime_, FramePhase::AfterGui, [this] {
        if (gui_.inFrame()) {
            lastDrawList_.Clear();
            lastDrawList_.Append(gui_.EndFrame());
        }
    });
}

}  // namespace Engine
