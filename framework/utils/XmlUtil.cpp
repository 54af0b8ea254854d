#include "framework/utils/XmlUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Quor::Utils {
namespace {

// Walks depth-first in document order: text "a", an element holding "b", then text "c" gives
// "abc".
void AppendText(pugi::xml_node node, std::string& text) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, text);
        }
    }
}

std::size_t LineAt(std::string_view xml, std::ptrdiff_t offset) {
    const auto end = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), xml.size());
    return 1 + static_cast<std::size_t>(std::count(xml.begin(), xml.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

std::shared_ptr<pugi::xml_document> XmlUtil::CreateDocument(std::string_view xml, std::string_view sourceName) {
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = document->load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!result) {
        throw std::runtime_error(
            fmt::format("{0}: line {1}: {2}", sourceName, LineAt(xml, result.offset), result.description()));
    }
    return document;
}

std::optional<std::vector<pugi::xml_node>> XmlUtil::GetChilds(pugi::xml_node node, std::string_view name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : node.children()) {
        // Text nodes have an empty name, so they don't match a non-empty `name`.
        if (child.name() == name) found.push_back(child);
    }
    if (found.empty()) return std::nullopt;
    return found;
}

std::size_t XmlUtil::LineOf(pugi::xml_node node, std::string_view xml) { return LineAt(xml, node.offset_debug()); }

std::string XmlUtil::InnerText(pugi::xml_node node) {
    std::string text;
    AppendText(node, text);
    return text;
}

pugi::xml_attribute XmlUtil::FindAttribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (attribute.name() == name) return attribute;
    }
    return {};
}

}  // namespace Quor::Utils
