/*
 * Gives an asset store the loaders that turn files into textures, sprites and materials. A
 * material file is parsed as JSON, and a texture path inside it goes back through the same store.
 * Whatever goes wrong on the way is reported with the material's file name.
 */
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderJson.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

const std::vector<std::string> kPictureExtensions = {".png", ".jpg", ".tga"};

std::shared_ptr<Material> ReadMaterialFile(const std::filesystem::path& file, const AssetStore& store) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read material " + file.string());
    }
    const TextureLoader textures = [&store](const std::string& path) -> std::shared_ptr<const Texture> {
        std::shared_ptr<Texture> texture = store.Load<Texture>(path);
        // A null result becomes an exception, so a material is not built with its texture silently
        // missing.
        if (!texture) {
            throw std::invalid_argument("no Texture asset '" + path + "'");
        }
        return texture;
    };
    try {
        return MaterialFromJson(nlohmann::json::parse(in), textures);
    } catch (const std::exception& error) {
        // Syntax errors, bad fields and texture failures all leave as one exception type.
        throw std::runtime_error("material " + file.string() + ": " + error.what());
    }
}

}  // namespace

void RegisterRenderAssets(AssetStore& store) {
    store.RegisterLoader<Texture>("Texture", kPictureExtensions, [](const std::filesystem::path& file) {
        return std::make_shared<Texture>(Image::Load(file));
    });
    // The sprite loader reads the picture itself and makes its own texture, separate from the
    // `Texture` asset of the same file.
    store.RegisterLoader<Sprite>("Sprite", kPictureExtensions, [](const std::filesystem::path& file) {
        return Sprite::Create(std::make_shared<Texture>(Image::Load(file)));
    });
    // The store keeps the loader, so it outlives every use of the reference.
    store.RegisterLoader<Material>("Material", {".json"},
                                   [&store](const std::filesystem::path& file) { return ReadMaterialFile(file, store); });
}

}  // namespace Engine
