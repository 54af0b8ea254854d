#include "engine/core/Runtime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/core/IPhysicsStep.h"
#include "engine/log/Log.h"
#include "engine/platform/FrameLoop.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/settings/StoredSettings.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {
// Live engines in order of creation; the last is the current one, whatever order they end in.
std::vector<Runtime*>& Live() {
    static std::vector<Runtime*> live;
    return live;
}
std::uint64_t lastId = 0;
}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : dataFolder_(options.dataFolder.empty() ? StoredSettings::DefaultFolder() : std::move(options.dataFolder)),
      scene_(std::make_unique<Scene>(*this)),
      scenes_(std::make_unique<SceneManager>(*scene_)),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      tweens_(std::make_unique<Tweens>(time_)),
      id_(++lastId) {
    Live().push_back(this);
    // A level starts with no step time left over, so it steps on the same frames whatever came before.
    scenes_->AddSceneBuilt([this](const SceneInfo&) { fixedAccumulator_ = 0.0; });
}

Runtime::~Runtime() {
    // While it shuts down, callbacks asking for the current engine get this one.
    std::erase(Live(), this);
    Live().push_back(this);
    // The current scene ends first, so its objects go while what was made for that scene (its
    // container) still stands; the survivors and the facilities go after.
    scenes_->EndScene();
    scene_->DestroyAll();
    if (settings_) {
        // What was set and not yet saved still reaches the disk when the engine ends (a failure
        // is logged by the store, once).
        settings_->Save();
    }
    while (!facilities_.empty()) {
        facilities_.pop_back();
    }
    std::erase(Live(), this);
    // From here on hooks are gone with the engine; their owners must not reach back.
    MarkDestroyed();
}

StoredSettings& Runtime::settings() {
    if (!settings_) {
        settings_ = settingsFile_ ? std::make_unique<StoredSettings>(settingsFile_)
                                  : std::make_unique<StoredSettings>(dataFolder_);
    }
    return *settings_;
}

void Runtime::UseSettingsFile(std::shared_ptr<ISettingsFile> file) {
    if (settings_) {
        throw std::logic_error("the stored settings are open already");
    }
    settingsFile_ = std::move(file);
}

Runtime& Runtime::Current() {
    if (Live().empty()) {
        throw std::logic_error("no engine runtime exists");
    }
    return *Live().back();
}

bool Runtime::HasCurrent() { return !Live().empty(); }

void Runtime::Step(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument("seconds");
    }
    scenes_->ApplyPendingLoad();
    time_.BeginFrame(seconds);
    RunHooks(FramePhase::FrameStart);
    scene_->RunStarts();
    RunPhysicsSteps();
    scene_->RunStarts();
    scene_->RunUpdate();
    RunHooks(FramePhase::AfterUpdate);
    routines_->Advance();
    tweens_->Advance();
    RunHooks(FramePhase::Routines);
    scene_->RunLateUpdate();
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::BeforeGui);
    scene_->RunGui();
    RunHooks(FramePhase::AfterGui);
    RunHooks(FramePhase::Render);
    scene_->FlushDestroyed();
    scenes_->ApplyPendingLoad();
    if (settings_) {
        settings_->CollectResults();
    }
    RunHooks(FramePhase::FrameEnd);
    time_.EndFrame();
}

void Runtime::RunPhysicsSteps() {
    const double step = time_.fixedDeltaTime();
    fixedAccumulator_ += time_.deltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= step && steps < Config::kMaxPhysicsStepsPerFrame) {
        time_.inFixedTimeStep_ = true;
        scene_->RunFixedUpdate();
        if (physics_ != nullptr) {
            physics_->Simulate(static_cast<float>(step));
            physics_->ReportContacts();
        }
        time_.inFixedTimeStep_ = false;
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (fixedAccumulator_ >= step) {
        fixedAccumulator_ = std::fmod(fixedAccumulator_, step);  // dropped: the frame was too long
    }
}

void Runtime::RunFrames(int frames, float seconds) {
    for (int frame = 0; frame < frames; ++frame) {
        Step(seconds);
    }
}

void Runtime::RunRealtime(const std::function<bool()>& keepRunning) {
    using Clock = std::chrono::steady_clock;
    quitRequested_ = false;
    Clock::time_point last = Clock::now();
    FrameLoop::Run(
        [this, keepRunning, last]() mutable {
            if (quitRequested_ || (keepRunning && !keepRunning())) {
                return false;
            }
            const Clock::time_point start = Clock::now();
            Step(std::chrono::duration<float>(start - last).count());
            last = start;
            return true;
        },
        [this] { return time_.targetFrameRate(); });
}

void Runtime::RunPaced(float seconds) {
    quitRequested_ = false;
    FrameLoop::Run(
        [this, seconds] {
            if (quitRequested_) {
                return false;
            }
            Step(seconds);
            return true;
        },
        [this] { return time_.targetFrameRate(); });
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    if (!hook) {
        throw std::invalid_argument("hook");
    }
    hooks_.push_back({nextHookId_, phase, std::move(hook), false});
    return nextHookId_++;
}

void Runtime::RemoveHook(int id) {
    for (auto& hook : hooks_) {
        if (hook.id == id) {
            hook.removed = true;  // erased after the pass, so a hook may remove itself
        }
    }
}

void Runtime::RunHooks(FramePhase phase) {
    // A deque keeps each hook in place while a running hook adds another.
    bool removed = false;
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase == phase && !hooks_[i].removed) {
            hooks_[i].call();
        }
        removed = removed || hooks_[i].removed;
    }
    if (removed) {
        std::erase_if(hooks_, [](const Hook& hook) { return hook.removed; });
    }
}

}  // namespace Engine
