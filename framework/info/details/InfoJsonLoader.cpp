/*
 * Reads a JSON array of objects into the single-form tables. Each element starts as a new record
 * or a copy of an earlier one, takes the element's members on top, and goes to `AddSingle`, which
 * settles its identity. Prototypes are looked up in the tables being filled, so a record can only
 * copy one that stands before it in the file.
 */
#include "framework/info/details/InfoJsonLoader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/info/details/RecordIdentity.h"

namespace Quor::Info::Details {

InfoJsonLoader::InfoJsonLoader(std::shared_ptr<Resource::IResourceService> resources)
    : resourceService(std::move(resources)) {
    if (!resourceService) throw std::invalid_argument("resources");
}

// A member of another type counts as absent: `"prototype": 5` gives empty text, so that record
// starts fresh instead of failing.
std::string InfoJsonLoader::JsonDataToString(const nlohmann::json& data, std::string_view probName) {
    if (!data.is_object()) return {};
    auto member = data.find(std::string(probName));
    if (member == data.end() || !member->is_string()) return {};
    return member->get<std::string>();
}

void InfoJsonLoader::LoadInfo(const InfoType& type, InfoTables& tables, std::uint32_t& lastInfoID) {
    tables = {};
    const std::string path = "Info/" + type.shortName;
    std::optional<nlohmann::json> document = resourceService->LoadJson(path);
    if (!document) throw std::runtime_error(fmt::format("{0}: record file is missing", path));
    if (!document->is_array()) throw std::runtime_error(fmt::format("{0}: the root is not an array", path));
    std::size_t index = 0;
    for (const nlohmann::json& element : *document) {
        RecordPlace place{path, ++index};
        if (!element.is_object()) {
            throw std::runtime_error(fmt::format("{0}: record {1} is not an object", path, place.index));
        }
        std::string prototypeKey = JsonDataToString(element, "prototype");
        // Passing `false` leaves the prototype's id on the copy, so unless the fill below replaces
        // both id and key, `AddSingle` rejects the record as a duplicate.
        std::shared_ptr<BaseInfo> record =
            prototypeKey.empty() ? type.create() : CopyPrototype(tables, prototypeKey, false, place);
        type.fillJson(element, *record);
        AddSingle(tables, record, lastInfoID, place);
    }
}

void InfoJsonLoader::LoadInfo(const InfoType& type, InfoListTables&, std::uint32_t&) {
    throw std::logic_error(fmt::format("the JSON record loader has no list form (asked for {0})", type.shortName));
}

}  // namespace Quor::Info::Details
