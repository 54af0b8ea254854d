#include "game/details/PadTemplateCheck.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "game/BhvTags.h"
#include "game/details/FragmentPool.h"
#include "game/details/HelixPad.h"
#include "game/info/HelixLevelInfo.h"
#include "game/info/HelixPadInfo.h"

namespace Main::Game::Details {

namespace {

class Checker {
public:
    explicit Checker(Quor::Resource::IResourceService& resources) : resources_(resources) {}

    void Pad(const Engine::Template& pad) {
        for (const Engine::TemplateNode& piece : pad.root().children) {
            if (piece.tag == BhvTags::PassZone) continue;
            Fragments(piece.name, "");
            Fragments(piece.name, FragmentPool::kCrashSuffix);
        }
    }

    void PadNamed(const std::string& name) {
        if (!named_.insert(name).second) return;
        const std::string path = std::string(HelixPad::Factory::PREFAB_PATH) + name;
        std::shared_ptr<Engine::Template> pad = resources_.LoadBehaviour(path);
        if (!pad) {
            throw std::invalid_argument(
                fmt::format("prefab: no pad template {0}{1}", resources_.setting().behaviourDirectory, path));
        }
        Pad(*pad);
    }

private:
    void Fragments(const std::string& piece, const char* suffix) {
        const std::string path = fmt::format("{0}{1}{2}", FragmentPool::kPath, piece, suffix);
        if (!fragments_.insert(path).second) return;
        std::shared_ptr<Engine::Template> fragments;
        if (!resources_.TryLoadPrefab(path, fragments)) {
            Engine::Log::Warning("Pad", "piece {0} leaves no fragments when it breaks{1}: {2} is missing", piece,
                                 *suffix ? " in a fever" : "", path);
        }
    }

    Quor::Resource::IResourceService& resources_;
    std::set<std::string> named_;
    std::set<std::string> fragments_;
};

}  // namespace

void PadTemplateCheck::CheckAll(Quor::Info::IInfoService& infos, Quor::Resource::IResourceService& resources,
                                const GameConfig& config) {
    Checker checker(resources);
    if (config.helix.pfFirstPad) checker.Pad(*config.helix.pfFirstPad);
    for (const auto& level : infos.GetAllInfos<Info::HelixLevelInfo>()) {
        for (const auto& pad : infos.GetInfos<Info::HelixPadInfo>(level->pad_id)) {
            checker.PadNamed(pad->prefab);
        }
    }
}

}  // namespace Main::Game::Details
