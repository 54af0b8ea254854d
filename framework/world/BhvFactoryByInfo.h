// Makes behaviours from templates named by records: the record's `prefab`, after a folder prefix.
// Start with `Create<PadInfo, HelixPad>("helixpads/", id)`, which answers the behaviour and its
// record.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/base/TypeName.h"
#include "framework/info/BhvInfo.h"
#include "framework/info/IInfoService.h"
#include "framework/info/InfoID.h"
#include "framework/info/InfoKey.h"
#include "framework/world/BhvFactoryByPrefab.h"

namespace Quor::World {

class BhvFactoryByInfo : public BhvFactoryByPrefab {
public:
    BhvFactoryByInfo(Engine::Container& container, std::shared_ptr<Resource::IResourceService> resourceService,
                     std::shared_ptr<Info::IInfoService> infoService)
        : BhvFactoryByPrefab(container, std::move(resourceService)), infoService_(std::move(infoService)) {
        if (!infoService_) {
            throw std::invalid_argument("infoService");
        }
    }

    /// The record `id` of `TInfo` and a behaviour made from the template `path` + its `prefab`.
    /// std::invalid_argument naming the id (after the record service's miss warning) when there is
    /// no such record; the template errors of `Create<TBhv>(name)` otherwise.
    template <class TInfo, class TBhv>
    std::pair<TBhv*, std::shared_ptr<TInfo>> Create(const std::string& path, Info::InfoID id) {
        return Make<TBhv>(path, infoService_->GetInfo<TInfo>(id), "id", id.ToString());
    }
    /// The same with the record looked up by key.
    template <class TInfo, class TBhv>
    std::pair<TBhv*, std::shared_ptr<TInfo>> Create(const std::string& path, const Info::InfoKey& key) {
        return Make<TBhv>(path, infoService_->GetInfo<TInfo>(key), "key", key.ToString());
    }

    Info::IInfoService& infoService() const { return *infoService_; }

private:
    template <class TBhv, class TInfo>
    std::pair<TBhv*, std::shared_ptr<TInfo>> Make(const std::string& path, std::shared_ptr<TInfo> info,
                                                  const char* parameter, const std::string& value) {
        static_assert(std::is_base_of_v<Info::BhvInfo, TInfo>, "TInfo must derive from BhvInfo");
        if (!info) {
            throw std::invalid_argument(
                fmt::format("{0}: no {1} record {2}", parameter, Base::TypeName<TInfo>(), value));
        }
        TBhv* bhv = BhvFactoryByPrefab::Create<TBhv>(path + info->prefab);
        return {bhv, std::move(info)};
    }

    std::shared_ptr<Info::IInfoService> infoService_;
};

}  // namespace Quor::World
