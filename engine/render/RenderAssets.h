// Registers the rendering asset kinds with an asset store: pictures as `Texture` and `Sprite`
// (.png, .jpg, .tga) and materials as `Material` (.json, the fields of `MaterialFromJson`; a
// "texture" names a texture asset of the same store).
// Start with `RegisterRenderAssets(store)`, then `store.Load<Engine::Sprite>("UI/background")`.
#pragma once

namespace Engine {

class AssetStore;

void RegisterRenderAssets(AssetStore& store);

}  // namespace Engine
