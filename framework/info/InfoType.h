// What the record service and its loaders need of a record type, without being templates:
// its names, its fields, how to make one, fill it from XML or JSON and check what was read.
// Start with `InfoType::Of<T>()`.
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
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/info/BaseInfo.h"
#include "framework/info/FieldProblem.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace Quor::Info {

struct InfoType {
    std::type_index type;
    std::string fullName;   ///< e.g. "Main::Info::HelixLevelInfo"
    std::string shortName;  ///< e.g. "HelixLevelInfo"; the file is "Info/" + shortName
    std::shared_ptr<BaseInfo> (*create)();
    /// Fills the declared fields present in the element; others keep their value. A text that
    /// does not convert throws `Utils::BadFieldText`.
    void (*fillXml)(pugi::xml_node node, BaseInfo& record);
    /// Fills the declared members present in the object; others keep their value.
    void (*fillJson)(const nlohmann::json& object, BaseInfo& record);
    /// What the record's own check finds wrong (`T::Problem()`), or none.
    std::optional<FieldProblem> (*problem)(const BaseInfo& record);
    /// The declared field names, base fields first.
    std::vector<std::string_view> fields;

    bool HasField(std::string_view name) const {
        for (std::string_view field : fields) {
            if (field == name) return true;
        }
        return false;
    }

    /// The descriptor of record type `T` (derived from `BaseInfo`, default-constructible);
    /// defined in framework/info/InfoTypeOf.h.
    template <class T>
    static const InfoType& Of();

private:
    template <class T>
    static std::vector<std::string_view> FieldNames();
};

}  // namespace Quor::Info
