// Fuzzes JSON object templates and scenes end to end: the input is the text of a template file,
// parsed and instantiated into the scene of a headless engine with physics, so the render and
// physics components read their fields and enter the worlds; a few frames run and the scene is
// collected for drawing. Bad content is refused with std::invalid_argument; any other
// exception, a crash, a hang or a sanitizer report is a bug.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/SceneRenderer.h"
#include "fuzz/FuzzFolder.h"

namespace {

// Larger than any template of the game by far; keeps each run short.
constexpr std::size_t kMaxInput = 64 * 1024;

struct Harness {
    FuzzFolder dataFolder{"fuzz-template-json"};

    Harness() {
        Engine::Log::SetHandler([](const Engine::LogLine&) {});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size > kMaxInput) {
        return 0;
    }
    std::shared_ptr<Engine::Template> parsed;
    try {
        parsed = Engine::Template::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                         "Prefabs/Fuzz.json");
    } catch (const std::invalid_argument&) {  // the documented rejection of bad content
        return 0;
    }
    Engine::Runtime runtime(Engine::RuntimeOptions{harness.dataFolder.path()});
    Engine::PhysicsSystem::Of(runtime);
    try {
        // Both ways the game uses one: an object template, then a copy of what it built (the
        // registrations copy component fields too), or a scene of several trees.
        if (parsed->roots().size() == 1) {
            Engine::GameObject* object = nullptr;
            try {
                object = &runtime.scene().Instantiate(*parsed);
            } catch (const std::invalid_argument&) {  // the documented rejection of bad content
                if (runtime.scene().objectCount() != 0) {
                    __builtin_trap();  // a failed instantiation leaves nothing behind
                }
                return 0;
            }
            runtime.scene().Instantiate(*object, glm::vec3(1.0f, 0.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        } else {
            runtime.scenes().AddScene("Fuzz", parsed);
            runtime.scenes().LoadScene(0);
        }
        runtime.RunFrames(3);
    } catch (const std::invalid_argument&) {  // the documented rejection of bad content
        return 0;
    }
    (void)Engine::SceneRenderer::Collect(runtime.scene());
    return 0;
}
