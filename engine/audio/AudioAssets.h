// Registers the audio asset kinds with an asset store: clips (".wav", ".ogg") and mixers
// (".mixer", JSON). Start with `RegisterAudioAssets(store)` where the store is built.
#pragma once

#include "engine/assets/AssetStore.h"

namespace Engine {

void RegisterAudioAssets(AssetStore& store);

}  // namespace Engine
