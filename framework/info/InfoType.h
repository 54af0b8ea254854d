// What the record service and its loaders need of a record type, without being templates:
// its names and how to make one and fill it from XML or JSON. Start with `InfoType::Of<T>()`.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "framework/info/BaseInfo.h"
#include "framework/info/details/JsonFields.h"
#include "framework/base/TypeName.h"
#include "framework/utils/XmlUtil.h"

namespace Quor::Info {

struct InfoType {
    std::type_index type;
    std::string fullName;   ///< e.g. "Main::Info::HelixLevelInfo"
    std::string shortName;  ///< e.g. "HelixLevelInfo"; the file is "Info/" + shortName
    std::shared_ptr<BaseInfo> (*create)();
    /// Fills the declared fields present in the element / object; others keep their value.
    void (*fillXml)(pugi::xml_node node, BaseInfo& record);
    void (*fillJson)(const nlohmann::json& object, BaseInfo& record);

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
                Utils::XmlUtil::Converter<T>(node).Override(static_cast<T&>(record));
            },
            [](const nlohmann::json& object, BaseInfo& record) {
                Details::FillFromJson(static_cast<T&>(record), object);
            }};
        return type;
    }
};

}  // namespace Quor::Info
