// Fuzzes screen markup end to end: the input is the text of a UI/<screen>.xml file, parsed,
// built into the scene of a headless engine, run for a few frames, clicked and drawn into a
// draw list. Errors are expected; a crash, a hang or a sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList2D.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/ui/ScreenPointer.h"
#include "fuzz/FuzzFolder.h"

namespace {

// Larger than any screen of the game by far; keeps each run short.
constexpr std::size_t kMaxInput = 64 * 1024;

struct Harness {
    FuzzFolder dataFolder{"fuzz-screen-markup"};
    Engine::ScreenHandlers handlers;
    int clicks = 0;

    Harness() {
        Engine::Log::SetHandler([](const Engine::LogLine&) {});
        // Handler names the game's screens use, so some buttons get bound.
        for (const char* name : {"OnRetryButton", "OnNextButton", "OnPauseButton", "OnPlay", "OnCloseButton",
                                 "OnContinueButton"}) {
            handlers[name] = [this] { ++clicks; };
        }
    }
};

}  // namespace

// The font library keeps caches for the life of the process; the leak check at exit would
// report them (tests/lsan.supp says the same for the tests).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size > kMaxInput) {
        return 0;
    }
    std::shared_ptr<Engine::ScreenMarkup> markup;
    try {
        markup = Engine::ScreenMarkup::Parse(std::string(reinterpret_cast<const char*>(data), size), "UI/Fuzz.xml");
    } catch (const std::exception&) {
        return 0;
    }
    Engine::Runtime runtime(Engine::RuntimeOptions{harness.dataFolder.path()});
    Engine::GameObject* root = nullptr;
    try {
        root = &Engine::ScreenBuilder::Build(runtime.scene(), *markup, harness.handlers);
    } catch (const std::exception&) {
        if (runtime.scene().objectCount() != 0) {
            __builtin_trap();  // a failed build leaves nothing in the scene
        }
        return 0;
    }
    Engine::Canvas* canvas = root->GetComponent<Engine::Canvas>();
    if (canvas == nullptr) {
        __builtin_trap();  // a built screen always has its canvas
    }
    runtime.RunFrames(3);
    canvas->screenSize_set({360.0f, 640.0f});
    // A press, a drag and a release in the middle and at a corner reach whatever buttons and
    // sliders lie there.
    Engine::ScreenPointer pointer;
    const auto canvases = Engine::ScreenPointer::Canvases(runtime.scene());
    for (const glm::vec2 pixel : {glm::vec2(180.0f, 320.0f), glm::vec2(10.0f, 630.0f)}) {
        pointer.Down(canvases, pixel);
        pointer.Move(pixel + glm::vec2(40.0f, 0.0f));
        pointer.Up(canvases, pixel);
    }
    // A fresh atlas per input over the shared fonts, so glyphs of earlier inputs do not pile up.
    Engine::GlyphAtlas atlas(Engine::GlyphAtlas::Default().fonts());
    Engine::DrawList2D list;
    canvas->BuildDrawList(list, atlas);
    runtime.Step();
    return 0;
}
