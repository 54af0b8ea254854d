// One scheduled task of the task layer, driven by a routine on the `CoroutineHelper`: every
// frame, every N seconds or frames, once after a delay, as 0-to-1 progress, while subscribed to
// an event, around a routine, or as a debug-GUI drawing. Start with `Run::After` or `Run::Every`.
//
//   auto blink = Quor::Task::Run::Every(0.5f, [&](float dt) { lamp.Toggle(); });
//   blink->Abort();   // stops at its next step
//
// Delays above zero are seconds of game time; zero or −N means N frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "framework/task/ITask.h"
#include "framework/task/SimpleEvent.h"
#include "framework/utils/Rect.h"

namespace Quor::Task {

class Run : public ITask, public std::enable_shared_from_this<Run> {
public:
    /// A debug window drawn by a task; `Close` ends it.
    class CTempWindow {
    public:
        std::shared_ptr<Run> inst;
        Utils::Rect pos;
        std::string title;
        int winID = 0;
        void Close() {
            if (inst) inst->Abort();
        }
    };

    bool isDone = false;
    bool abort = false;
    std::function<void()> onGUIaction;
    float lastTimeStamp = 0.0f;  ///< seconds since the scene loaded, at the previous call
    Engine::RoutineHandle action;

    /// Calls `aAction` now and then once per frame until aborted.
    static std::shared_ptr<Run> EachFrame(std::function<void()> aAction);
    /// Calls `aAction(dt)` after `aInitialDelay`, then every `aDelay`; dt is the time since the
    /// previous call (the first includes the initial wait).
    static std::shared_ptr<Run> Every(float aInitialDelay, float aDelay, std::function<void(float)> aAction);
    /// Calls `aAction` once after `aDelay` seconds (at the earliest in the next frame).
    static std::shared_ptr<Run> After(float aDelay, std::function<void()> aAction);
    /// Calls `aAction(t)` once per frame with t rising from frame time / duration to exactly 1.
    static std::shared_ptr<Run> Lerp(float aDuration, std::function<void(float)> aAction);
    /// Keeps `aAction` subscribed to `aDelegate` until aborted. `aDelegate` must outlive the task.
    static std::shared_ptr<Run> OnDelegate(SimpleEvent& aDelegate, SimpleEvent::Delegate aAction);
    /// Runs `aCoroutine` on the host object; done when it ended. `Abort` does not stop it.
    static std::shared_ptr<Run> Coroutine(Engine::Routine aCoroutine);
    /// Calls `aAction` each time the debug GUI is drawn, for `aDuration` seconds (0 or less:
    /// until aborted).
    static std::shared_ptr<Run> OnGUI(float aDuration, std::function<void()> aAction);
    /// A movable debug window whose content is `aAction(window)`.
    static std::shared_ptr<CTempWindow> CreateGUIWindow(Utils::Rect aPos, std::string aTitle,
                                                        std::function<void(CTempWindow&)> aAction);

    /// Asks the task to stop at its next step.
    void Abort() override { abort = true; }
    /// A routine handle that ends once this task is done, for other routines to wait on.
    Engine::RoutineHandle WaitFor();
    /// A new task that calls `aAction` once this one is done (at once if it already is).
    std::shared_ptr<Run> ExecuteWhenDone(std::function<void()> aAction);

private:
    void Start(Engine::Routine routine);
};

}  // namespace Quor::Task
