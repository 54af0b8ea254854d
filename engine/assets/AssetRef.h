// A reference to a stored asset: its path below the asset root and the asset it loaded. Start
// with `AssetRef<Material>` as the type of a settings or component field; in data it is the
// path as text, e.g. "Materials/Theme0/Safe0" (null for none).
//
//   struct Theme { Engine::AssetRef<Engine::Material> passMaterial; ... };
//   renderer.material_set(theme.passMaterial.asset());
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T>
class AssetRef {
public:
    using asset_type = T;

    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<T> asset) : path_(std::move(path)), asset_(std::move(asset)) {}

    /// The path the reference was written with; empty for none.
    const std::string& path() const { return path_; }
    /// The loaded asset; null for none.
    const std::shared_ptr<T>& asset() const { return asset_; }

    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }

    /// Two references are equal when they name the same asset.
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.path_ == b.path_; }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

}  // namespace Engine
