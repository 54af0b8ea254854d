// Engine tunables: the one place to change frame, physics and pool constants. Each carries its unit.
// Start here when the game needs a different fixed step or frame cap; nothing else hard-codes them.
#pragma once

namespace Engine::Config {

/// Length of one physics step, in seconds (60 steps per second, one per frame at 60 fps).
inline constexpr float kFixedStepSeconds = 1.0f / 60.0f;

/// Most physics steps run in one frame, in steps; the rest of a long frame is dropped so a
/// stall never snowballs into a longer one.
inline constexpr int kMaxPhysicsStepsPerFrame = 8;

/// Longest frame time the game clock accepts, in seconds; longer real frames are cut to this.
inline constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

/// Frame time of the fed clock when a caller gives none (headless runs), in seconds.
inline constexpr float kDefaultFedFrameSeconds = 1.0f / 60.0f;

/// Target frame rate before anyone sets one, in frames per second; 0 or less means unlimited.
inline constexpr int kDefaultTargetFrameRate = -1;

/// Number of physics layers, in layers (layer numbers are 0 .. kLayerCount - 1).
inline constexpr int kLayerCount = 32;

/// Items a component memory pool makes when built, unless its binding says otherwise, in items.
inline constexpr int kDefaultPoolInitialSize = 0;

/// Longest chain of nested container requests, in requests; a longer one is reported as a
/// cycle (a per-request binding that asks for itself without end) before the stack runs out.
inline constexpr int kMaxResolveDepth = 64;

/// Name of the stored-settings file inside the data folder.
inline constexpr const char* kSettingsFileName = "settings.json";

/// Folder below $XDG_DATA_HOME (or ~/.local/share) holding the game's data, a relative path.
inline constexpr const char* kDataFolderName = "ringfall";

/// Clips at least this long play streamed, decoded a chunk at a time as they sound instead of
/// whole before the first, in seconds (the music; every effect is shorter).
inline constexpr float kStreamedClipSeconds = 5.0f;

}  // namespace Engine::Config
