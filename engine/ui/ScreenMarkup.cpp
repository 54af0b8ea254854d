/*
 * Loads screen XML and turns positions in it into file and line for messages. Load reads the bytes
 * and hands them to Parse, which keeps the text beside the parsed document. LineAt counts newlines
 * in that text; parse errors use it directly, node messages through Where.
 */
#include "engine/ui/ScreenMarkup.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

std::shared_ptr<ScreenMarkup> ScreenMarkup::Parse(std::string text, std::string file) {
    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<ScreenMarkup> markup(new ScreenMarkup());
    // Stored before parsing, because a syntax error already needs the text to find its line.
    markup->text_ = std::move(text);
    markup->file_ = std::move(file);
    const pugi::xml_parse_result result =
        markup->document_.load_buffer(markup->text_.data(), markup->text_.size(), pugi::parse_default);
    if (!result) {
        throw std::runtime_error(
            fmt::format("{0}:{1}: {2}", markup->file_, markup->LineAt(result.offset), result.description()));
    }
    const pugi::xml_node root = markup->root();
    if (std::string_view(root.name()) != "Screen") {
        throw std::runtime_error(
            fmt::format("{0}: the root element is <{1}>, not <Screen>", markup->Where(root), root.name()));
    }
    return markup;
}

std::shared_ptr<ScreenMarkup> ScreenMarkup::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("{0}: cannot be read", path.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

void ScreenMarkup::RegisterLoader(AssetStore& store) {
    store.RegisterLoader<ScreenMarkup>("Screen", {".xml"}, [](const std::filesystem::path& file) { return Load(file); });
    UiTexture::RegisterLoader(store);
}

int ScreenMarkup::LineAt(std::ptrdiff_t offset) const {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size()));
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + offset, '\n'));
}

int ScreenMarkup::LineOf(const pugi::xml_node& node) const { return LineAt(node.offset_debug()); }

std::string ScreenMarkup::Where(const pugi::xml_node& node) const { return fmt::format("{0}:{1}", file_, LineOf(node)); }

}  // namespace Engine
