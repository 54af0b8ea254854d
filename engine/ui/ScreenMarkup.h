// A screen declared in markup (XML), as the asset store loads it from assets/UI/<screen>.xml.
// Start with `ScreenMarkup::RegisterLoader(store)`, then `store.Load<ScreenMarkup>("UI/HUD")`
// and `ScreenBuilder::Build`. Malformed XML is refused with the file and the line.
//
//   <Screen reference="720,1280" match="0.5">
//     <View name="Panel" anchor="0.5,0.5" size="600,400">
//       <Image color="#202020C0"/>
//       <Text name="Score" size="400,80" fontSize="64" color="#FFFFFF" outline="#000000">0</Text>
//       <Button name="Retry" onClick="OnRetryButton" position="0,-120" size="240,80">
//         <Image color="#3070FF"/><Text fontSize="40">Retry</Text>
//       </Button>
//       <Animation name="ScoreLabelAnimation" target="Score"><Key time="0" scale="1.4,1.4"/>
//         <Key time="0.3"/></Animation>
//     </View>
//   </Screen>
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetStore;

class ScreenMarkup {
public:
    /// Parses `text`; `file` names it in messages. std::runtime_error "file:line: reason" when
    /// the XML is malformed or its root is not <Screen>.
    static std::shared_ptr<ScreenMarkup> Parse(std::string text, std::string file);
    /// Reads and parses a file.
    static std::shared_ptr<ScreenMarkup> Load(const std::filesystem::path& path);
    /// Registers the loader of kind "Screen" (".xml") with `store`, and that of the screens'
    /// pictures (`UiTexture`, ".png").
    static void RegisterLoader(AssetStore& store);

    const std::string& file() const { return file_; }
    const pugi::xml_node root() const { return document_.document_element(); }
    /// Line (from 1) of a node of this document.
    int LineOf(const pugi::xml_node& node) const;
    /// "file:line" of a node, for messages.
    std::string Where(const pugi::xml_node& node) const;

private:
    ScreenMarkup() = default;
    int LineAt(std::ptrdiff_t offset) const;

    std::string text_;
    std::string file_;
    pugi::xml_document document_;
};

}  // namespace Engine
