// What the record service and its loaders need of a record type, without being templates:
// its names and how to make one and fill it from XML or JSON. Start with `InfoType::Of<T>()`.
//
// Only the declaration of `Of` is here, so the many files that look records up parse neither
// XML nor JSON. Each record type's descriptor is made once, in a .cpp that includes
// framework/info/InfoTypeOf.h:
//
//   template const Quor::Info::InfoType& Quor::Info::InfoType::Of<LevelInfo>();
//
// A record type with no such line fails to link, naming `InfoType::Of<LevelInfo>()`.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <typeindex>

#include "framework/info/BaseInfo.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace Quor::Info {

struct InfoType {
    std::type_index type;
    std::string fullName;   ///< e.g. "Main::Info::HelixLevelInfo"
    std::string shortName;  ///< e.g. "HelixLevelInfo"; the file is "Info/" + shortName
    std::shared_ptr<BaseInfo> (*create)();
    /// Fills the declared fields present in the element / object; others keep their value.
    void (*fillXml)(pugi::xml_node node, BaseInfo& record);
    void (*fillJson)(const nlohmann::json& object, BaseInfo& record);

    /// The descriptor of record type `T` (derived from `BaseInfo`, default-constructible);
    /// defined in framework/info/InfoTypeOf.h.
    template <class T>
    static const InfoType& Of();
};

}  // namespace Quor::Info
