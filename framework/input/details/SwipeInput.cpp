/*
 * Turns the primary pointer's state into one of three events per Tick and passes its world point
 * to that event's subscribers. Add and Remove never edit a published list: they copy it, change
 * the copy and swap it in, while Raise walks the snapshot it loaded.
 */
#include "framework/input/SwipeInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace Quor::AInput {

SwipeInput::SwipeInput() {
    // The lists start empty but not null, because every reader dereferences the loaded pointer
    // unchecked.
    const auto empty = std::make_shared<const std::vector<Entry>>();
    onStarted.store(empty);
    onSwiping.store(empty);
    onEnded.store(empty);
}

ISwipeInput::Subscription SwipeInput::Add(HandlerList& list, Handler handler) {
    // Ids start at 1 and are shared by the three lists, so a default Subscription with id 0
    // matches nothing.
    const Subscription subscription{++lastId_};
    auto current = list.load();
    std::shared_ptr<const std::vector<Entry>> next;
    do {
        auto grown = std::make_shared<std::vector<Entry>>(*current);
        // The handler is copied, not moved, since a failed exchange reloads current and runs this
        // again.
        grown->push_back({subscription, handler});
        next = std::move(grown);
    } while (!list.compare_exchange_weak(current, next));
    return subscription;
}

void SwipeInput::Remove(HandlerList& list, Subscription subscription) {
    auto current = list.load();
    std::shared_ptr<const std::vector<Entry>> next;
    do {
        auto shrunk = std::make_shared<std::vector<Entry>>(*current);
        std::erase_if(*shrunk, [&](const Entry& entry) { return entry.subscription == subscription; });
        next = std::move(shrunk);
    } while (!list.compare_exchange_weak(current, next));
}

void SwipeInput::Raise(const HandlerList& list, const glm::vec3& point) {
    // Holding the snapshot lets handlers subscribe or unsubscribe during the loop; such changes
    // show from the next Raise.
    const auto handlers = list.load();
    for (const Entry& entry : *handlers) {
        entry.handler(point);
    }
}

void SwipeInput::Tick(float) {
    const Engine::Input& input = Engine::Input::Current();
    const HandlerList* chosen = nullptr;
    // Down is tested before held, so the first frame of a press raises only onStarted.
    if (input.GetMouseButtonDown(0)) {
        chosen = &onStarted;
    } else if (input.GetMouseButton(0)) {
        chosen = &onSwiping;
    } else if (input.GetMouseButtonUp(0)) {
        chosen = &onEnded;
    }
    // With no subscribers the camera is not looked up, so no warning is logged either.
    if (chosen == nullptr || chosen->load()->empty()) {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) {
        if (!warnedNoCamera_) {
            Engine::Log::Warning("SwipeInput", "no main camera to place the swipe in the world");
            warnedNoCamera_ = true;
        }
        return;
    }
    const glm::vec3 screen = input.mousePosition();
    Raise(*chosen, camera->ScreenToWorldPoint(glm::vec3(screen.x, screen.y, 0.0f)));
}

}  // namespace Quor::AInput
