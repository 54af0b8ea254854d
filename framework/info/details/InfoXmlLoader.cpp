#include "framework/info/details/InfoXmlLoader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/assets/TextAsset.h"
#include "framework/info/details/RecordIdentity.h"
#include "framework/utils/BadFieldText.h"
#include "framework/utils/XmlUtil.h"

namespace Quor::Info::Details {
namespace {

std::string FilePath(const InfoType& type) { return "Info/" + type.shortName; }

std::string FieldList(const InfoType& type) {
    std::string list;
    for (std::string_view field : type.fields) list += (list.empty() ? "" : ", ") + std::string(field);
    return list;
}

}  // namespace

void InfoXmlLoader::Fill(const InfoType& type, pugi::xml_node node, BaseInfo& record, const std::string& path) const {
    if (node.type() != pugi::node_element) {
        Refuse(path, node, "only record elements and comments belong under the root");
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name != "prototype" && !type.HasField(name)) {
            Refuse(path, child,
                   fmt::format("<{0}> is no field of {1} (its fields: {2})", name, type.shortName, FieldList(type)));
        }
    }
    try {
        type.fillXml(node, record);
    } catch (const Utils::BadFieldText& bad) {
        Refuse(path, node.child(bad.field().c_str()), fmt::format("<{0}>: {1}", bad.field(), bad.reason()));
    }
    if (std::optional<FieldProblem> problem = type.problem(record)) {
        pugi::xml_node element = node.child(problem->field.c_str());
        Refuse(path, element ? element : node, fmt::format("<{0}>: {1}", problem->field, problem->reason));
    }
}

void InfoXmlLoader::Refuse(const std::string& path, pugi::xml_node at, const std::string& what) const {
    auto text = resourceService->Load<Engine::TextAsset>(path);
    const std::size_t line = text ? Utils::XmlUtil::LineOf(at, text->text) : 0;
    throw std::invalid_argument(fmt::format("{0}: line {1}: {2}", path, line, what));
}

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
        if (node.type() == pugi::node_comment) continue;
        RecordPlace place{path, ++index};
        std::string prototypeKey = Utils::XmlUtil::InnerText(node.child("prototype"));
        std::shared_ptr<BaseInfo> record =
            prototypeKey.empty() ? type.create() : CopyPrototype(tables, prototypeKey, true, place);
        Fill(type, node, *record, path);
        AddSingle(tables, record, lastInfoID, place);
    }
}

void InfoXmlLoader::LoadInfo(const InfoType& type, InfoListTables& tables, std::uint32_t& lastInfoID) {
    tables = {};
    const std::string path = FilePath(type);
    auto root = LoadRoot(path);
    for (pugi::xml_node node : root->children()) {
        if (node.type() == pugi::node_comment) continue;
        std::shared_ptr<BaseInfo> record = type.create();
        Fill(type, node, *record, path);
        AddToGroups(tables, record, lastInfoID);
    }
}

}  // namespace Quor::Info::Details
