#include "engine/debuggui/DebugGuiHost.h"

#include "engine/core/Runtime.h"
#include "engine/debuggui/DebugGuiInputReader.h"
#include "engine/input/Input.h"
#include "engine/window/Screen.h"

namespace Engine {

DebugGuiHost::DebugGuiHost(Runtime& runtime, InputSource inputSource)
    : runtime_(runtime), inputSource_(std::move(inputSource)) {
    takeHook_ = FrameHook(runtime_, FramePhase::FrameStart, [this] {
        if (!Input::HasCurrent()) {
            return;
        }
        Input& input = Input::Current();
        const PointerState pointer = input.primaryPointer();
        if (pointer.down && gui_.TakesPointerAt({pointer.position.x, static_cast<float>(Screen::height()) - pointer.position.y})) {
            input.TakePrimaryPointer();
        }
    });
    beginHook_ = FrameHook(runtime_, FramePhase::BeforeGui, [this] {
        DebugGuiInput input = inputSource_ ? inputSource_() : DebugGuiInputReader::ReadCurrent();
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
