// The store of assets kept with the application: files under one asset root, addressed by a
// relative path without extension. Start with `RegisterLoader` and `Load`.
//
//   Engine::AssetStore store("assets");
//   store.RegisterLoader<Clip>("Clip", {".wav", ".ogg"}, [](const std::filesystem::path& file) {
//       return DecodeClip(file);
//   });
//   std::shared_ptr<Clip> hit = store.Load<Clip>("Audios/hit");   // assets/Audios/hit.wav
//
// Each asset kind is one C++ type with its own loader; a facility registers its kinds from its
// own folder. Text assets (`TextAsset`) are registered by the store itself. Names that would
// leave the root are refused (see `AssetPath`).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetStore {
public:
    /// Turns one file into an asset of kind T; may throw when the file is not a valid T.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

    /// Opens the store over `root`; std::invalid_argument when it is not a directory.
    explicit AssetStore(const std::filesystem::path& root);
    /// Not copied: loaders that read further assets (templates, materials) keep this store.
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// The canonical asset root.
    const std::filesystem::path& root() const { return root_; }

    /// The asset root of an installed program: the `assets` folder beside the executable or one
    /// level above it, else `assets` of the working directory.
    static std::filesystem::path DefaultRoot();

    /// Registers (or replaces) the loader of kind T: `kindName` for messages, `extensions`
    /// ("." included) tried in order.
    template <class T>
    void RegisterLoader(std::string kindName, std::vector<std::string> extensions, Loader<T> load) {
        RegisterKind(typeid(T), Kind{std::move(kindName), std::move(extensions),
                                     [load = std::move(load)](const std::filesystem::path& file) {
                                         return std::shared_ptr<void>(load(file));
                                     }});
    }

    /// The asset of kind T at `name` (no extension), or null when no such file exists.
    /// Throws std::invalid_argument for a name outside the root, std::logic_error for a kind
    /// without loader; a loader's own error propagates.
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) const {
        return std::static_pointer_cast<T>(LoadAsset(typeid(T), name));
    }

    /// Every asset of kind T below the folder `folder` (all levels), ordered by path; none when
    /// `folder` is not a directory.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadAll(std::string_view folder) const {
        auto assets = LoadAllAssets(typeid(T), folder);
        if (!assets) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(assets->size());
        for (auto& asset : *assets) {
            typed.push_back(std::static_pointer_cast<T>(std::move(asset)));
        }
        return typed;
    }

    /// Whether kind T has a loader.
    template <class T>
    bool HasLoader() const {
        return kinds_.count(typeid(T)) != 0;
    }

    /// Type-erased forms of the above, for services that are generic over the asset kind.
    std::shared_ptr<void> LoadAsset(std::type_index kind, std::string_view name) const;
    std::optional<std::vector<std::shared_ptr<void>>> LoadAllAssets(std::type_index kind,
                                                                    std::string_view folder) const;
    /// The name a kind was registered with; std::logic_error for a kind without loader.
    const std::string& KindName(std::type_index kind) const;

private:
    struct Kind {
        std::string name;
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
    };

    void RegisterKind(std::type_index type, Kind kind);
    const Kind& FindKind(std::type_index type) const;

    std::filesystem::path root_;
    std::unordered_map<std::type_index, Kind> kinds_;
};

}  // namespace Engine
