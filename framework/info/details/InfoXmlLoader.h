// The record loader for XML record files "Info/<record type>": one record per child element
// of the root, comments skipped. Start with `IInfoLoader::LoadInfo`.
//
// A file is taken whole or not at all: an element that names no field, a text that does not
// convert and a value the record's own check refuses (`FieldProblem`) each throw
// std::invalid_argument naming the file, the line and the element.
#pragma once

#include <memory>
#include <string>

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
    /// Fills `record` from its element `node` of the file `path`, refusing what it cannot take.
    void Fill(const InfoType& type, pugi::xml_node node, BaseInfo& record, const std::string& path) const;
    [[noreturn]] void Refuse(const std::string& path, pugi::xml_node at, const std::string& what) const;
};

}  // namespace Quor::Info::Details
