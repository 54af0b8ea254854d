// Helpers over the resource service.
// Start with `GetAudioClips`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/resource/IResourceService.h"

namespace Quor::Resource {

class ResourceUtil {
public:
    /// `Load<TClip>` (sound clips by default) of each name in order, leaving out those that are missing (each logs its
    /// load error).
    template <class TClip = Engine::AudioClip>
    static std::vector<std::shared_ptr<TClip>> GetAudioClips(IResourceService& resrcService,
                                                             const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<TClip>> clips;
        for (const std::string& name : names) {
            if (auto clip = resrcService.Load<TClip>(name)) clips.push_back(std::move(clip));
        }
        return clips;
    }
};

}  // namespace Quor::Resource
