#include <nlohmann/json.hpp>

#include <mutex>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateFields.h"
#include "game/details/Ball.h"
#include "game/details/GameInstaller.h"
#include "game/details/GameWorld.h"
#include "game/details/HelixPad.h"
#include "game/details/HierarchyFolders.h"
#include "game/details/PadRotator.h"
#include "game/details/ParticleB.h"
#include "game/details/PresetCamera.h"
#include "game/details/TextB.h"
#include "game/details/feel/GameFeel.h"

namespace Main::Game::Details {
namespace {

using Json = nlohmann::json;
using Engine::ReadField;

// Each object of the list `name` through `read(item)`; an object with a member no reader
// asked for is refused, like the component's own fields.
template <class Read>
void ReadList(const Engine::ComponentFields& fields, const char* name, Read read) {
    // A missing list is no error: `read` is not called, and a caller that cleared its vector
    // beforehand ends up with an empty one.
    const Json* found = fields.Find(name);
    if (found == nullptr) return;
    if (!found->is_array()) {
        throw std::invalid_argument(std::string("field '") + name + "': expected a list, got " + found->dump());
    }
    for (const Json& item : *found) {
        if (!item.is_object()) {
            // Items are handled in order, so `[{"time": 0}, 5]` has already appended one frame
            // when the 5 is refused.
            throw std::invalid_argument(std::string("field '") + name + "': expected objects, got " + item.dump());
        }
        // A new wrapper per item keeps the record of requested names separate for each object.
        Engine::ComponentFields entry(item);
        read(entry);
        // Has to follow `read`, because a member counts as known only once a reader has asked for
        // it. An `animFrames` item with a "colour" member gives "field 'animFrames': unknown
        // member 'colour'"; only the first unknown member is named.
        if (const auto unknown = entry.Unknown(); !unknown.empty()) {
            throw std::invalid_argument(std::string("field '") + name + "': unknown member '" + unknown.front() + "'");
        }
    }
}

void ReadBall(Ball& ball, const Engine::ComponentFields& f) {
    ReadField(f, "particle", ball.config.particle);
    ReadField(f, "pfParticleDie", ball.config.pfParticleDie);
    ReadField(f, "feverReady", ball.config.feverReady);
    ReadField(f, "feverOn", ball.config.feverOn);
    ReadField(f, "trail", ball.config.trail);
    ReadField(f, "normalTrail", ball.config.normalTrail);
    ReadField(f, "feverTrail", ball.config.feverTrail);
}

void ReadText(TextB& text, const Engine::ComponentFields& f) {
    ReadField(f, "lifeTime", text.config.lifeTime);
    ReadField(f, "ease", text.config.ease);
    ReadField(f, "banner", text.config.banner);
    text.config.animFrames.clear();
    ReadList(f, "animFrames", [&](const Engine::ComponentFields& item) {
        TextB::AnimFrame frame;
        ReadField(item, "time", frame.time);
        ReadField(item, "frontcolor", frame.frontcolor);
        ReadField(item, "backcolor", frame.backcolor);
        ReadField(item, "scale", frame.scale);
        ReadField(item, "angle", frame.angle);
        ReadField(item, "height", frame.height);
        text.config.animFrames.push_back(frame);
    });
}

void ReadParticle(ParticleB& effect, const Engine::ComponentFields& f) {
    ReadField(f, "particle", effect.config.particle);
    ReadField(f, "sound", effect.config.sound);
    ReadField(f, "lifeTime", effect.config.lifeTime);
}

void ReadCamera(PresetCamera& camera, const Engine::ComponentFields& f) {
    // Cleared for the same reason as the text frames: the template's list replaces the presets and
    // does not extend them.
    camera.config.presets.clear();
    ReadList(f, "presets", [&](const Engine::ComponentFields& item) {
        PresetCamera::CameraPreset preset;
        ReadField(item, "name", preset.name);
        ReadField(item, "fov", preset.fov);
        ReadField(item, "angle", preset.angle);
        ReadField(item, "distance", preset.distance);
        ReadField(item, "offset", preset.offset);
        ReadField(item, "speed", preset.speed);
        camera.config.presets.push_back(preset);
    });
}

void ReadRotator(PadRotator& rotator, const Engine::ComponentFields& f) {
    ReadField(f, "pingpong", rotator.pingpong);
    ReadField(f, "degree", rotator.degree);
    ReadField(f, "time", rotator.time);
}

}  // namespace

void RegisterGameComponents() {
    static std::once_flag once;
    // Later calls, from other threads too, skip the block. If a registration throws, the flag
    // stays unset and the next call starts again from the first line.
    std::call_once(once, [] {
        auto& registry = Engine::ComponentRegistry::Shared();
        // The first four types are registered by name alone; the others also pass the reader that
        // fills their fields.
        registry.Register<GameWorld>("GameWorld");
        registry.Register<GameFeel>("GameFeel");
        registry.Register<HierarchyFolders>("HierarchyFolders");
        registry.Register<HelixPad>("HelixPad");
        registry.Register<Ball>("Ball", &ReadBall);
        registry.Register<TextB>("TextB", &ReadText);
        registry.Register<ParticleB>("ParticleB", &ReadParticle);
        registry.Register<PresetCamera>("PresetCamera", &ReadCamera);
        registry.Register<PadRotator>("PadRotator", &ReadRotator);
    });
}

}  // namespace Main::Game::Details
