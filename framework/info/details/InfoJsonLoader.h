// The record loader for JSON record files "Info/<record type>": a root array of objects whose
// members map onto the record's fields by name. Single form only.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "framework/info/IInfoLoader.h"
#include "framework/resource/IResourceService.h"

namespace Quor::Info::Details {

class InfoJsonLoader : public IInfoLoader {
public:
    explicit InfoJsonLoader(std::shared_ptr<Resource::IResourceService> resources);

    /// Single form. A record with a "prototype" member starts as a copy of the earlier record
    /// with that key and keeps its id unless it gives one.
    void LoadInfo(const InfoType& type, InfoTables& tables, std::uint32_t& lastInfoID) override;
    /// Not supported: throws std::logic_error.
    void LoadInfo(const InfoType& type, InfoListTables& tables, std::uint32_t& lastInfoID) override;

    /// The member `probName` of `data` when it is a string, else empty text.
    static std::string JsonDataToString(const nlohmann::json& data, std::string_view probName);

    std::shared_ptr<Resource::IResourceService> resourceService;
};

}  // namespace Quor::Info::Details
