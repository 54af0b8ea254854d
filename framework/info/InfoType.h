// What the record service and its loaders need of a record type, without being templates:
// its names, its fields, how to make one, fill it from XML or JSON and check what was read.
// Start with `InfoType::Of<T>()`.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/info/BaseInfo.h"
#include "framework/info/FieldProblem.h"
#include "framework/info/details/JsonFields.h"
#include "framework/base/TypeName.h"
#include "framework/utils/XmlUtil.h"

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

    /// The descriptor of record type `T` (derived from `BaseInfo`, default-constructible).
    template <class T>
    static const InfoType& Of() {
        static_assert(std::is_base_of_v<BaseInfo, T>, "records derive from BaseInfo");
        static const InfoType type{
            typeid(T),
            std::string(Base::FullTypeName<T>()),
            std::string(Base::TypeName<T>()),
            [] { return std::shared_ptr<BaseInfo>(std::make_shared<T>()); },
            [](pugi::xml_node node, BaseInfo& record) {
                Utils::XmlUtil::Converter<T>(node).Read(static_cast<T&>(record));
            },
            [](const nlohmann::json& object, BaseInfo& record) {
                Details::FillFromJson(static_cast<T&>(record), object);
            },
            [](const BaseInfo& record) -> std::optional<FieldProblem> {
                if constexpr (requires(const T& checked) { checked.Problem(); }) {
                    return static_cast<const T&>(record).Problem();
                } else {
                    return std::nullopt;
                }
            },
            FieldNames<T>()};
        return type;
    }

private:
    template <class T>
    static std::vector<std::string_view> FieldNames() {
        std::vector<std::string_view> names;
        T probe{};
        Base::ForEachField(probe, [&names](std::string_view name, auto&) { names.push_back(name); });
        return names;
    }
};

}  // namespace Quor::Info
