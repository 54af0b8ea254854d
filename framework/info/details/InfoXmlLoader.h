// The record loader for XML record files "Info/<record type>": one record per child element
// of the root, comments skipped. Start with `IInfoLoader::LoadInfo`.
#pragma once

#include <memory>

#include "framework/info/IInfoLoader.h"
#include "framework/resource/IResourceService.h"

namespace Quor::Info::Details {

class InfoXmlLoader : public IInfoLoader {
public:
    explicit InfoXmlLoader(std::shared_ptr<Resource::IResourceService> resources);

    /// Single form; a record with a non-empty `prototype` element starts as a copy of the earlier
    /// record with that key.
    void LoadInfo(const InfoType& type, InfoTables& tables, std::uint32_t& lastInfoID) override;
    /// List form; `prototype` elements have no effect.
    void LoadInfo(const InfoType& type, InfoListTables& tables, std::uint32_t& lastInfoID) override;

    std::shared_ptr<Resource::IResourceService> resourceService;

private:
    /// The root element of the type's file; std::runtime_error when missing or empty.
    std::shared_ptr<const pugi::xml_node> LoadRoot(const std::string& path) const;
};

}  // namespace Quor::Info::Details
