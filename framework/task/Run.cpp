/*
 * Builds scheduled tasks from engine coroutines: a factory such as `After` makes a `Run`, passes
 * it to the matching routine and starts that on the `CoroutineHelper` host. Routine and caller
 * share the `Run`, the caller setting `abort` and the routine raising `isDone` when it ends.
 * Debug-GUI tasks instead join the host's list, which calls their action in the GUI phase.
 */
#include "framework/task/Run.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "framework/task/CoroutineHelper.h"
#include "framework/task/GUIHelper.h"

namespace Quor::Task {

namespace {

const Engine::Time& Clock() { return Engine::Runtime::Current().time(); }
float SinceSceneLoad() { return Clock().timeSinceLevelLoad(); }

// Zero or a negative delay -N means N frames (nearest whole number, halves to even).
int FramesOf(float delay) { return static_cast<int>(std::nearbyint(-delay)); }

Engine::Routine WaitDelay(float delay, int leastFrames) {
    if (delay > 0.0f) {
        co_await Engine::WaitSeconds{delay};
    } else {
        // `leastFrames` is a floor. With delay 0, `EveryRoutine` passes 0 for the initial wait, so
        // the first call comes at once, and 1 for repeats, so its endless loop still yields every
        // frame. A delay of -3 waits three frames in both cases.
        for (int n = std::max(leastFrames, FramesOf(delay)); n > 0; --n) {
            co_await Engine::NextFrame{};
        }
    }
}

// The action runs before the first wait, and `abort` is checked before each call. An empty action
// finishes the task at its first step.
Engine::Routine EachFrameRoutine(std::shared_ptr<Run> run, std::function<void()> action) {
    run->isDone = false;
    while (!run->abort && action) {
        action();
        co_await Engine::NextFrame{};
    }
    run->isDone = true;
}

Engine::Routine EveryRoutine(std::shared_ptr<Run> run, float initialDelay, float seconds,
                             std::function<void(float)> action) {
    run->isDone = false;
    // Stamped before the initial wait, so the first `action` call receives that wait too: with an
    // initial delay of 2 and a delay of 0.5 it gets about 2, then about 0.5.
    run->lastTimeStamp = SinceSceneLoad();
    co_await WaitDelay(initialDelay, 0);
    for (;;) {
        if (run->abort || !action) {
            run->isDone = true;
            co_return;
        }
        const float now = SinceSceneLoad();
        action(now - run->lastTimeStamp);
        run->lastTimeStamp = now;
        co_await WaitDelay(seconds, 1);
    }
}

Engine::Routine AfterRoutine(std::shared_ptr<Run> run, float delay, std::function<void()> action) {
    run->isDone = false;
    co_await Engine::WaitSeconds{delay};
    // `abort` is read only after the full wait, so an aborted task still becomes done no sooner
    // than its delay.
    if (!run->abort && action) {
        action();
    }
    run->isDone = true;
}

Engine::Routine LerpRoutine(std::shared_ptr<Run> run, float duration, std::function<void(float)> action) {
    run->isDone = false;
    // `t` advances before the call: a duration of 0.5 with frames of 0.1 passes about 0.2, 0.4 and
    // so on up to 1, not 0 first. Aborting stops the calls but not the count, so `isDone` still
    // waits for the end.
    float t = 0.0f;
    for (;;) {
        // A duration of zero or less would divide by zero: it is over in one step.
        t = duration > 0.0f ? std::clamp(t + Clock().deltaTime() / duration, 0.0f, 1.0f) : 1.0f;
        if (!run->abort && action) {
            action(t);
        }
        co_await Engine::NextFrame{};
        if (t >= 1.0f) {
            run->isDone = true;
            co_return;
        }
    }
}

Engine::Routine OnDelegateRoutine(std::shared_ptr<Run> run, SimpleEvent* event, SimpleEvent::Delegate action) {
    run->isDone = false;
    // The event is held by a bare pointer and must outlive this routine. The same `action` handle
    // is used to add and remove. After an abort the event can still call it until the routine's
    // next step.
    event->Add(action);
    while (!run->abort && action && *action) {
        co_await Engine::NextFrame{};
    }
    event->Remove(action);
    run->isDone = true;
}

Engine::Routine CoroutineRoutine(std::shared_ptr<Run> run, Engine::Routine routine) {
    co_await std::move(routine);
    run->isDone = true;
}

Engine::Routine WaitForRoutine(std::shared_ptr<Run> run) {
    while (!run->isDone) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine WhenDoneRoutine(std::shared_ptr<Run> watched, std::function<void()> action) {
    for (;;) {
        // `isDone` is checked before any wait, so a task that has already ended triggers the
        // action at the first step.
        if (watched->isDone) {
            if (action) {
                action();
            }
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

std::shared_ptr<Run> Make() { return std::make_shared<Run>(); }

}  // namespace

void Run::Start(Engine::Routine routine) {
    // Without a host the routine is dropped and does not run.
    if (CoroutineHelper* host = CoroutineHelper::Self()) {
        action = host->StartRoutine(std::move(routine));
    }
}

std::shared_ptr<Run> Run::EachFrame(std::function<void()> aAction) {
    auto run = Make();
    run->Start(EachFrameRoutine(run, std::move(aAction)));
    return run;
}

std::shared_ptr<Run> Run::Every(float aInitialDelay, float aDelay, std::function<void(float)> aAction) {
    auto run = Make();
    run->Start(EveryRoutine(run, aInitialDelay, aDelay, std::move(aAction)));
    return run;
}

std::shared_ptr<Run> Run::After(float aDelay, std::function<void()> aAction) {
    auto run = Make();
    run->Start(AfterRoutine(run, aDelay, std::move(aAction)));
    return run;
}

std::shared_ptr<Run> Run::Lerp(float aDuration, std::function<void(float)> aAction) {
    auto run = Make();
    run->Start(LerpRoutine(run, aDuration, std::move(aAction)));
    return run;
}

std::shared_ptr<Run> Run::OnDelegate(SimpleEvent& aDelegate, SimpleEvent::Delegate aAction) {
    auto run = Make();
    run->Start(OnDelegateRoutine(run, &aDelegate, std::move(aAction)));
    return run;
}

std::shared_ptr<Run> Run::Coroutine(Engine::Routine aCoroutine) {
    auto run = Make();
    run->Start(CoroutineRoutine(run, std::move(aCoroutine)));
    return run;
}

std::shared_ptr<Run> Run::OnGUI(float aDuration, std::function<void()> aAction) {
    auto run = Make();
    run->onGUIaction = std::move(aAction);
    // An `AfterRoutine` with no action serves as a timer that raises `isDone`, upon which the host
    // stops drawing. A duration of zero or less sets no timer.
    if (aDuration > 0.0f) {
        run->Start(AfterRoutine(run, aDuration, {}));
    }
    if (CoroutineHelper* host = CoroutineHelper::Self()) {
        host->m_OnGUIObjects.push_back(run);
    }
    return run;
}

std::shared_ptr<Run::CTempWindow> Run::CreateGUIWindow(Utils::Rect aPos, std::string aTitle,
                                                       std::function<void(CTempWindow&)> aAction) {
    auto window = std::make_shared<CTempWindow>();
    window->pos = aPos;
    window->title = std::move(aTitle);
    window->winID = GUIHelper::GetFreeWindowID();
    window->inst = OnGUI(0.0f, [window, aAction = std::move(aAction)] {
        // The returned place is stored, so a window the user has moved is drawn there next time.
        window->pos = GUIHelper::Window(window->winID, window->pos, window->title, [&] {
            if (aAction) {
                aAction(*window);
            }
        });
    });
    return window;
}

Engine::RoutineHandle Run::WaitFor() {
    CoroutineHelper* host = CoroutineHelper::Self();
    // `shared_from_this` needs a `Run` owned by a shared pointer, as `Make` gives. Without a host
    // the handle is empty.
    return host != nullptr ? host->StartRoutine(WaitForRoutine(shared_from_this())) : Engine::RoutineHandle();
}

std::shared_ptr<Run> Run::ExecuteWhenDone(std::function<void()> aAction) {
    auto run = Make();
    run->Start(WhenDoneRoutine(shared_from_this(), std::move(aAction)));
    return run;
}

}  // namespace Quor::Task
