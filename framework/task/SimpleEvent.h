// A multicast parameterless event. Start with `Add`, `Remove` and `Run`; subscriptions are
// identified by their `Delegate` handle, made once with `MakeDelegate`.
//
//   auto onTap = Quor::Task::SimpleEvent::MakeDelegate([] { ... });
//   tapped.Add(onTap);  tapped.Run();  tapped.Remove(onTap);
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Quor::Task {

class SimpleEvent {
public:
    using Delegate = std::shared_ptr<const std::function<void()>>;

    static Delegate MakeDelegate(std::function<void()> callback) {
        return std::make_shared<const std::function<void()>>(std::move(callback));
    }

    /// Adds one subscription of `aDelegate` (adding it twice makes it run twice).
    void Add(const Delegate& aDelegate) {
        if (aDelegate) {
            m_Delegate.push_back(aDelegate);
        }
    }
    /// Removes one subscription of `aDelegate`, the latest added; nothing when there is none.
    void Remove(const Delegate& aDelegate) {
        auto found = std::find(m_Delegate.rbegin(), m_Delegate.rend(), aDelegate);
        if (found != m_Delegate.rend()) {
            m_Delegate.erase(std::next(found).base());
        }
    }
    /// Calls every subscription in the order added. A callback may add or remove subscriptions;
    /// the run in progress calls those present when it began.
    void Run() const {
        const std::vector<Delegate> calls = m_Delegate;
        for (const Delegate& call : calls) {
            if (*call) {
                (*call)();
            }
        }
    }
    std::size_t count() const { return m_Delegate.size(); }

private:
    std::vector<Delegate> m_Delegate;
};

}  // namespace Quor::Task
