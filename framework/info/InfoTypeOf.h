// The definition of `InfoType::Of<T>()`, with the XML and JSON field readers it instantiates.
// Include it only where a record type's descriptor is made (framework/info/InfoType.h).
#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/base/TypeName.h"
#include "framework/info/InfoType.h"
#include "framework/info/details/JsonFields.h"
#include "framework/utils/XmlUtil.h"

namespace Quor::Info {

template <class T>
const InfoType& InfoType::Of() {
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

template <class T>
std::vector<std::string_view> InfoType::FieldNames() {
    std::vector<std::string_view> names;
    T probe{};
    Base::ForEachField(probe, [&names](std::string_view name, auto&) { names.push_back(name); });
    return names;
}

}  // namespace Quor::Info
