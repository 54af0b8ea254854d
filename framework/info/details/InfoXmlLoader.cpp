/*
 * Turns each non-comment child of an XML root into a record, in file order. The single form may
 * start from a copied prototype and ends in `AddSingle`, which refuses duplicates; the list form
 * always starts from a new record and ends in `AddToGroups`, where equal ids or keys share a
 * group.
 */
#include "framework/info/details/InfoXmlLoader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/info/details/RecordIdentity.h"
#include "framework/utils/XmlUtil.h"

namespace Quor::Info::Details {
namespace {

std::string FilePath(const InfoType& type) { return "Info/" + type.shortName; }

}  // namespace

InfoXmlLoader::InfoXmlLoader(std::shared_ptr<Resource::IResourceService> resources)
    : resourceService(std::move(resources)) {
    if (!resourceService) throw std::invalid_argument("resources");
}

// A null root becomes an exception here, so a missing file is not mistaken for a type with no
// records.
std::shared_ptr<const pugi::xml_node> InfoXmlLoader::LoadRoot(const std::string& path) const {
    auto root = resourceService->LoadXML(path);
    if (!root) throw std::runtime_error(fmt::format("{0}: record file is missing or empty", path));
    return root;
}

void InfoXmlLoader::LoadInfo(const InfoType& type, InfoTables& tables, std::uint32_t& lastInfoID) {
    tables = {};
    const std::string path = FilePath(type);
    auto root = LoadRoot(path);
    std::size_t index = 0;
    for (pugi::xml_node node : root->children()) {
        // Skipped before the index advances, so error messages count records only: in a file with
        // a comment and then two records, the last is record 2.
        if (node.type() == pugi::node_comment) continue;
        RecordPlace place{path, ++index};
        std::string prototypeKey = Utils::XmlUtil::InnerText(node.child("prototype"));
        // Passing `true` clears the copied id, so the copy takes the id in its own element or a
        // new number. The key stays copied, so an element that sets no key of its own fails as a
        // duplicate.
        std::shared_ptr<BaseInfo> record =
            prototypeKey.empty() ? type.create() : CopyPrototype(tables, prototypeKey, true, place);
        type.fillXml(node, *record);
        AddSingle(tables, record, lastInfoID, place);
    }
}

void InfoXmlLoader::LoadInfo(const InfoType& type, InfoListTables& tables, std::uint32_t& lastInfoID) {
    tables = {};
    auto root = LoadRoot(FilePath(type));
    for (pugi::xml_node node : root->children()) {
        if (node.type() == pugi::node_comment) continue;
        std::shared_ptr<BaseInfo> record = type.create();
        type.fillXml(node, *record);
        AddToGroups(tables, record, lastInfoID);
    }
}

}  // namespace Quor::Info::Details
