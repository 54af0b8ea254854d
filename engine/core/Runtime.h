// One running engine: the clock, the scene, scene loading, routines and the frame loop.
// Start with `Step(seconds)` (fed clock: tests and headless runs) or `RunRealtime` (real clock).
//
// One frame, in order:
//   1. pending scene load (requested between frames), clock advance
//   2. `Start` of behaviours enabled since the last frame
//   3. physics steps at the fixed step, each: `FixedUpdate` of every behaviour, then
//      `IPhysicsStep::Simulate`, then `IPhysicsStep::ReportContacts`
//   4. `Update` of every behaviour, then phase hooks of FramePhase::AfterUpdate
//   5. routines and tweens (FramePhase::Routines hooks)
//   6. `LateUpdate` of every behaviour, then FramePhase::AfterLateUpdate hooks
//   7. `OnGUI` of every behaviour (FramePhase::Gui hooks around it draw the debug GUI)
//   8. FramePhase::Render hooks
//   9. deferred destruction, then a scene load asked for during the frame
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "engine/EngineConfig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

namespace Engine {

class IPhysicsStep;
class ISettingsFile;
class RoutineScheduler;
class StoredSettings;
class Tweens;

/// How an engine starts.
struct RuntimeOptions {
    /// Folder of the stored settings and other data files; empty: `StoredSettings::DefaultFolder()`.
    std::filesystem::path dataFolder;
};

/// Points of the frame where other facilities hook in.
enum class FramePhase {
    FrameStart,       ///< after the clock advanced, before any callback
    AfterUpdate,      ///< after every `Update`
    Routines,         ///< where routines and tweens advance
    AfterLateUpdate,  ///< after every `LateUpdate`
    BeforeGui,        ///< before `OnGUI` (debug GUI frame begins)
    AfterGui,         ///< after `OnGUI` (debug GUI frame ends)
    Render,           ///< draw the frame
    FrameEnd,         ///< after deferred destruction and scene loads
};

/// Weak references and `FrameHook`s read its life: they go quiet once the engine has ended.
class Runtime : public Lifetime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The engine that was created last and still lives; std::logic_error when there is none.
    static Runtime& Current();
    static bool HasCurrent();
    /// Number of this engine instance, unique in the process (the first is 1).
    std::uint64_t id() const { return id_; }

    Scene& scene() { return *scene_; }
    const Time& time() const { return time_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    Tweens& tweens() { return *tweens_; }
    /// The folder of the game's data files.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// The stored settings, opened from the data folder on first use and saved when the engine
    /// ends (callers still `Save` at the moments that matter). Each frame ends by collecting the
    /// outcome of its background saves.
    StoredSettings& settings();
    /// Opens the stored settings over `file` instead of settings.json in the data folder (another
    /// platform's storage, a test's failing disk); std::logic_error once they are open.
    void UseSettingsFile(std::shared_ptr<ISettingsFile> file);

    // [SECTION] Frame loop
    /// Runs one frame of `seconds` on the fed clock.
    void Step(float seconds = Config::kDefaultFedFrameSeconds);
    /// Runs `frames` frames of `seconds` each on the fed clock.
    void RunFrames(int frames, float seconds = Config::kDefaultFedFrameSeconds);
    /// Runs frames on the real clock, pacing to `Time::targetFrameRate`, until `Quit` is called
    /// or `keepRunning` answers false (checked before each frame).
    void RunRealtime(const std::function<bool()>& keepRunning = {});
    /// Runs frames at the real pace (`Time::targetFrameRate`, or the display's in a browser), each
    /// one `seconds` long on the fed clock, until `Quit`: shown live, and yet the same frames as
    /// `RunFrames` (a seeded demo in a window repeats itself exactly).
    void RunPaced(float seconds = Config::kDefaultFedFrameSeconds);
    /// Ends `RunRealtime` or `RunPaced` after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // [SECTION] Facilities
    /// Keeps an engine facility (physics system, renderer, audio) alive as long as the engine:
    /// facilities end after every object was destroyed, in reverse order of adding, while the
    /// scene still exists. Returns the facility.
    template <class T>
    T& AddFacility(std::shared_ptr<T> facility) {
        if (!facility) {
            throw std::invalid_argument("facility");
        }
        T& added = *facility;
        facilities_.push_back({std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(facility))});
        return added;
    }
    /// The facility of type T added first, or nullptr.
    template <class T>
    T* FindFacility() const {
        for (const auto& entry : facilities_) {
            if (entry.type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.object.get());
            }
        }
        return nullptr;
    }

    // [SECTION] Hooks
    /// Plugs a physics facility into the fixed steps (nullptr unplugs). Not owned.
    void physicsStep_set(IPhysicsStep* physics) { physics_ = physics; }
    IPhysicsStep* physicsStep() const { return physics_; }
    /// Calls `hook` at `phase` of every frame, in the order added; returns an id for `RemoveHook`.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

private:
    struct Facility {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> call;
        bool removed;
    };
    void RunHooks(FramePhase phase);
    void RunPhysicsSteps();

    Time time_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<ISettingsFile> settingsFile_;
    std::unique_ptr<StoredSettings> settings_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Tweens> tweens_;
    IPhysicsStep* physics_ = nullptr;
    std::deque<Hook> hooks_;
    std::vector<Facility> facilities_;
    int nextHookId_ = 1;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    std::uint64_t id_;
};

}  // namespace Engine
