// XML helpers of the record loaders: parsing with clear errors, child and attribute values, and
// `XmlUtil::Converter<T>`, which fills a record's declared fields from the child elements of
// one record element. Start with `Converter<T>(node).To()`.
//
//   <level><id>3</id><pads>12</pads><rarities>3,1</rarities></level>
//   LevelInfo level = Quor::Utils::XmlUtil::Converter<LevelInfo>(node).To();
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/TypeUtil.h"
#include "framework/utils/details/FieldFill.h"

namespace Quor::Utils {

class XmlUtil {
public:
    static constexpr char TokenSeperator = ',';
    static constexpr char TupleSeperator = ':';
    static constexpr char RangeSeperator = '-';

    /// Fills a record of type `T` from one record element: each declared field (base fields
    /// included) from the first child element of its name. Text that does not convert logs
    /// "'{0} = {1}' failed to convert to field {2}." and the field keeps its value.
    template <class T>
    class Converter {
    public:
        explicit Converter(pugi::xml_node recordNode) : node(recordNode) {}

        /// A new `T` (default-constructed), filled.
        T To() const {
            T res{};
            Override(res);
            return res;
        }

        /// Fills `objectToOverride` in place; only fields whose element is present and converts change.
        void Override(T& objectToOverride) const { Details::FillRecord(objectToOverride, Source{node}); }

        /// As `Override`, but a text that does not convert throws `BadFieldText` instead of the
        /// warning; fields read before it keep their new values.
        void Read(T& record) const { Details::FillRecord(record, Source{node}, Details::BadText::Throw); }

    private:
        struct Source {
            static constexpr bool kHasLists = true;
            pugi::xml_node node;
            std::string FirstText(std::string_view field) const {
                return InnerText(node.child(std::string(field).c_str()));
            }
            std::vector<std::string> AllTexts(std::string_view field) const {
                std::vector<std::string> texts;
                const std::string name(field);  // the range keeps a pointer to the name
                for (pugi::xml_node child : node.children(name.c_str())) {
                    texts.push_back(InnerText(child));
                }
                return texts;
            }
        };

        pugi::xml_node node;
    };

    /// Parses `xml`; a malformed text throws std::runtime_error naming `sourceName` and the line.
    static std::shared_ptr<pugi::xml_document> CreateDocument(std::string_view xml,
                                                              std::string_view sourceName = "XML text");

    /// The children called `name`, in document order; none when there are none.
    static std::optional<std::vector<pugi::xml_node>> GetChilds(pugi::xml_node node, std::string_view name);

    /// The 1-based line of `node` in `xml`, the text its document was parsed from.
    static std::size_t LineOf(pugi::xml_node node, std::string_view xml);

    /// All text inside `node`, nested elements' text included.
    static std::string InnerText(pugi::xml_node node);

    /// `defaultValue` for an absent node, else its inner text converted (errors propagate).
    template <class T>
    static T GetValue(pugi::xml_node node, T defaultValue) {
        if (!node) return defaultValue;
        return TypeUtil::FromString<T>(InnerText(node));
    }

    /// `GetValue` of the first child called `name`, or `defaultValue` when there is none.
    template <class T>
    static T GetChildValue(pugi::xml_node node, std::string_view name, T defaultValue) {
        pugi::xml_node child = node.child(std::string(name).c_str());
        if (!child) return defaultValue;
        return GetValue<T>(child, std::move(defaultValue));
    }

    /// The attribute `name` of `node` converted (errors propagate), or `defaultValue` when missing.
    template <class T>
    static T GetAttributeValue(pugi::xml_node node, std::string_view name, T defaultValue) {
        pugi::xml_attribute attribute = FindAttribute(node, name);
        if (!attribute) return defaultValue;
        return TypeUtil::FromString<T>(attribute.value());
    }

    /// The same on the first child element called `nodeName`.
    template <class T>
    static T GetAttributeValue(pugi::xml_node node, std::string_view nodeName, std::string_view attributeName,
                               T defaultValue) {
        pugi::xml_node child = node.child(std::string(nodeName).c_str());
        if (!child) return defaultValue;
        return GetAttributeValue<T>(child, attributeName, std::move(defaultValue));
    }

    /// The first attribute of `node` called `name`, or an empty attribute.
    static pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name);
};

}  // namespace Quor::Utils
