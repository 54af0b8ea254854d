#include "game/details/GameConfigInstaller.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>

#include "engine/core/TemplateFields.h"
#include "engine/render/RenderJson.h"

namespace Main::Game::Details {
namespace {

using Json = nlohmann::json;

// Reads one JSON object member by member, refusing members it does not know, so a misspelt
// setting is an error instead of a silently kept default.
class ObjectReader {
public:
    ObjectReader(const Json& object, std::string path, Quor::Resource::IResourceService& resources)
        : object_(object), path_(std::move(path)), resources_(resources) {
        if (!object_.is_object()) {
            throw std::invalid_argument(fmt::format("{0}: expected an object, got {1}", path_, object_.dump()));
        }
    }

    template <class T>
    void Value(const char* name, T& out) {
        Known(name);
        try {
            Engine::ReadField(object_, name, out);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("{0}.{1}: {2}", path_, name, error.what()));
        }
    }
    void Prefab(const char* name, TemplateRef& out) {
        if (const Json* text = Text(name)) {
            out = resources_.LoadPrefab(text->get<std::string>());
            if (!out) Fail(name, fmt::format("no object template {0}", text->get<std::string>()));
        }
    }
    void Clip(const char* name, Quor::Audio::ClipRef& out) {
        if (const Json* text = Text(name)) {
            out = resources_.LoadAudioClip(text->get<std::string>());
            if (!out) Fail(name, fmt::format("no sound clip {0}", text->get<std::string>()));
        }
    }
    void Material(const char* name, MaterialRef& out) {
        if (const Json* value = Member(name)) out = ReadMaterial(*value, Child(name));
    }
    void Materials(const char* name, std::vector<MaterialRef>& out) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        if (!value->is_array()) Fail(name, "expected a list of materials");
        out.clear();
        for (std::size_t i = 0; i < value->size(); ++i) {
            out.push_back(ReadMaterial((*value)[i], fmt::format("{0}[{1}]", Child(name), i)));
        }
    }
    /// Reads a nested object with `read(reader)`.
    void Object(const char* name, const std::function<void(ObjectReader&)>& read) {
        if (const Json* value = Member(name)) {
            ObjectReader nested(*value, Child(name), resources_);
            read(nested);
            nested.RefuseUnknown();
        }
    }
    /// Reads a list of objects, one `read(reader, index)` each.
    void List(const char* name, const std::function<void(ObjectReader&, std::size_t)>& read) {
        const Json* value = Member(name);
        if (value == nullptr) return;
        if (!value->is_array()) Fail(name, "expected a list");
        for (std::size_t i = 0; i < value->size(); ++i) {
            ObjectReader item((*value)[i], fmt::format("{0}[{1}]", Child(name), i), resources_);
            read(item, i);
            item.RefuseUnknown();
        }
    }
    void RefuseUnknown() const {
        for (const auto& [name, value] : object_.items()) {
            if (!known_.contains(name)) {
                throw std::invalid_argument(fmt::format("{0}: unknown setting '{1}'", path_, name));
            }
        }
    }
    [[noreturn]] void Fail(const char* name, const std::string& why) const {
        throw std::invalid_argument(fmt::format("{0}: {1}", Child(name), why));
    }
    std::string Child(const char* name) const { return path_ + "." + name; }

private:
    const Json* Member(const char* name) {
        Known(name);
        auto found = object_.find(name);
        return found == object_.end() ? nullptr : &*found;
    }
    const Json* Text(const char* name) {
        const Json* value = Member(name);
        if (value != nullptr && !value->is_string()) Fail(name, "expected an asset path, got " + value->dump());
        return value;
    }
    static MaterialRef ReadMaterial(const Json& value, const std::string& where) {
        try {
            return Engine::MaterialFromJson(value);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("{0}: {1}", where, error.what()));
        }
    }
    void Known(const char* name) { known_[name] = true; }

    const Json& object_;
    std::string path_;
    Quor::Resource::IResourceService& resources_;
    std::map<std::string, bool, std::less<>> known_;
};

void ReadConfig(ObjectReader& r, GameConfig& c) {
    r.Value("rotateSpeed", c.rotateSpeed);
    r.Value("delayShowResult", c.delayShowResult);
    r.Object("ball", [&](ObjectReader& b) {
        b.Value("fallingForce", c.ball.fallingForce);
        b.Value("reboundForce", c.ball.reboundForce);
        b.Value("maxSpeed", c.ball.maxSpeed);
        b.Value("rotateMaxSpeed", c.ball.rotateMaxSpeed);
        b.Prefab("ballPrefab", c.ball.ballPrefab);
    });
    r.Object("helix", [&](ObjectReader& h) {
        h.Prefab("pfFirstPad", c.helix.pfFirstPad);
        h.Value("stepPerLevel", c.helix.stepPerLevel);
        h.Value("startOffset", c.helix.startOffset);
        h.Value("height", c.helix.height);
        h.Prefab("exit", c.helix.exit);
        h.Clip("breakPad", c.helix.breakPad);
        h.Value("safeBounceMax", c.helix.safeBounceMax);
        h.Value("vibrateSecond", c.helix.vibrateSecond);
        h.Value("vibrateAmplitude", c.helix.vibrateAmplitude);
        if (c.helix.vibrateAmplitude < 1 || c.helix.vibrateAmplitude > 255) {
            h.Fail("vibrateAmplitude", fmt::format("expected 1 .. 255, got {0}", c.helix.vibrateAmplitude));
        }
        if (c.helix.stepPerLevel < 1) {
            h.Fail("stepPerLevel", fmt::format("expected at least 1, got {0}", c.helix.stepPerLevel));
        }
    });
    r.Object("helixPad", [&](ObjectReader& p) {
        c.helixPad.themes.clear();
        p.List("themes", [&](ObjectReader& t, std::size_t) {
            GameConfig::HelixPadSetting::PadTheme theme;
            t.Materials("safeMaterials", theme.safeMaterials);
            t.Material("passMaterial", theme.passMaterial);
            if (theme.safeMaterials.empty()) t.Fail("safeMaterials", "a theme needs at least one safe material");
            c.helixPad.themes.push_back(std::move(theme));
        });
    });
    r.Object("helixPiece", [&](ObjectReader& p) {
        p.Prefab("pfScoreText", c.helixPiece.pfScoreText);
        p.Prefab("pfFeverScoreText", c.helixPiece.pfFeverScoreText);
        p.Prefab("pfCrashText", c.helixPiece.pfCrashText);
        p.Value("textViewPosition", c.helixPiece.textViewPosition);
        p.Value("lifetime", c.helixPiece.lifetime);
        p.Value("minForce", c.helixPiece.minForce);
        p.Value("maxForce", c.helixPiece.maxForce);
        p.Value("angle", c.helixPiece.angle);
    });
    r.Object("fever", [&](ObjectReader& f) {
        f.Value("modeEnabled", c.fever.modeEnabled);
        f.Value("maxPoint", c.fever.maxPoint);
        f.Value("addPoint", c.fever.addPoint);
        f.Value("subPoint", c.fever.subPoint);
        f.Value("crashStep", c.fever.crashStep);
        f.Value("speedFactor", c.fever.speedFactor);
        f.Clip("feverReadySound", c.fever.feverReadySound);
        f.Clip("feverOnSound", c.fever.feverOnSound);
        f.Value("breakForInstantFever", c.fever.breakForInstantFever);
        if (c.fever.maxPoint < 1) f.Fail("maxPoint", fmt::format("expected at least 1, got {0}", c.fever.maxPoint));
    });
    if (c.helixPad.themes.empty()) {
        r.Fail("helixPad", "themes: at least one pad theme is needed");
    }
}

}  // namespace

std::shared_ptr<GameConfig> GameConfigInstaller::Load(Quor::Resource::IResourceService& resources,
                                                      const std::string& path) {
    std::optional<Json> document = resources.LoadJson(path);
    if (!document) {
        throw std::invalid_argument(fmt::format("{0}: the game settings asset is missing", path));
    }
    auto config = std::make_shared<GameConfig>();
    ObjectReader root(*document, path, resources);
    ReadConfig(root, *config);
    root.RefuseUnknown();
    return config;
}

void GameConfigInstaller::Install(Engine::Container& container, const std::string& path) {
    container.BindInstance<GameConfig>(Load(*container.Resolve<Quor::Resource::IResourceService>(), path));
}

}  // namespace Main::Game::Details
