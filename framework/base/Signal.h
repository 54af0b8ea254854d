// A multicast signal: an ordered list of listeners fired together with the same arguments.
// Start with `Add<&Class::Method>(object)` / `Remove<&Class::Method>(object)` and `Fire`.
//
//   tickControl.sigPost.Add<&Ball::TickPost>(this);      // on set-up
//   tickControl.sigPost.Remove<&Ball::TickPost>(this);   // on destruction: same object, same method
//   auto token = signal.Add([](float dt) { ... });        // free callables are removed by token
//   signal.Remove(token);
//
// Listeners run in the order they were added. A listener added while the signal fires is first
// called by the next firing; a listener removed while the signal fires is not called again,
// not even later in the firing in progress, so a destroyed listener is never reached.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quor::Base {

namespace Details {
template <class M>
struct MemberFunctionOwner;
template <class R, class C, class... A>
struct MemberFunctionOwner<R (C::*)(A...)> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberFunctionOwner<R (C::*)(A...) const> {
    using type = const C;
};
template <class R, class C, class... A>
struct MemberFunctionOwner<R (C::*)(A...) noexcept> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberFunctionOwner<R (C::*)(A...) const noexcept> {
    using type = const C;
};
}  // namespace Details

/// The class that declares the member function `Method`.
template <auto Method>
using MethodOwner = typename Details::MemberFunctionOwner<decltype(Method)>::type;

template <class... Args>
class Signal {
public:
    /// Identifies a listener added as a free callable, for its removal.
    struct Token {
        std::uint64_t value = 0;
        friend bool operator==(Token, Token) = default;
    };

    Signal() = default;
    // Listeners hold raw object pointers; copying a signal would duplicate subscriptions.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Adds `object->*Method` as a listener. Adding the same pair twice makes it fire twice.
    template <auto Method>
    void Add(MethodOwner<Method>* object) {
        static_assert(std::is_invocable_v<decltype(Method), MethodOwner<Method>*, Args...>,
                      "Method must take the signal's arguments");
        Insert(Listener{object, &InvokeMember<Method>, {}, 0});
    }

    /// Removes the most recently added listener that is `object->*Method`; false if none is.
    /// The pair matches however the object's pointer is typed (derived or declaring class).
    template <auto Method>
    bool Remove(MethodOwner<Method>* object) {
        const void* const owner = object;
        return Erase([owner](const Listener& l) { return l.object == owner && l.invoke == &InvokeMember<Method>; });
    }

    /// Adds a free callable; keep the token to remove it.
    Token Add(std::function<void(Args...)> callback) {
        Token token{++lastToken_};
        Insert(Listener{nullptr, nullptr, std::move(callback), token.value});
        return token;
    }

    /// Removes the callable added with `token`; false if it is no longer listening.
    bool Remove(Token token) {
        return Erase([token](const Listener& l) { return l.token != 0 && l.token == token.value; });
    }

    /// Calls every listener, in the order they were added.
    void Fire(Args... args) {
        FiringScope scope(*this);
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Listener& listener = listeners_[i];
            if (listener.removed) {
                continue;
            }
            if (listener.invoke != nullptr) {
                listener.invoke(listener.object, args...);
            } else {
                listener.callback(args...);
            }
        }
    }

    void operator()(Args... args) { Fire(args...); }

    /// Number of listeners that will be called by the next firing.
    std::size_t Count() const {
        const auto live = std::count_if(listeners_.begin(), listeners_.end(),
                                        [](const Listener& l) { return !l.removed; });
        return static_cast<std::size_t>(live) + pending_.size();
    }

private:
    struct Listener {
        const void* object;
        void (*invoke)(const void*, Args...);
        std::function<void(Args...)> callback;
        std::uint64_t token;
        bool removed = false;
    };

    // Keeps the list still while it is walked, and settles it even when a listener throws.
    struct FiringScope {
        explicit FiringScope(Signal& signal) : owner(signal) { ++owner.firing_; }
        ~FiringScope() {
            if (--owner.firing_ == 0) {
                owner.Settle();
            }
        }
        FiringScope(const FiringScope&) = delete;
        FiringScope& operator=(const FiringScope&) = delete;
        Signal& owner;
    };

    template <auto Method>
    static void InvokeMember(const void* object, Args... args) {
        // Only ever called with the pointer Add received, so the const is its own.
        auto* owner = const_cast<MethodOwner<Method>*>(static_cast<const MethodOwner<Method>*>(object));
        (owner->*Method)(args...);
    }

    void Insert(Listener listener) {
        // While firing, the list being walked must not grow or move.
        (firing_ > 0 ? pending_ : listeners_).push_back(std::move(listener));
    }

    template <class Match>
    bool Erase(Match matches) {
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            if (matches(*it)) {
                pending_.erase(std::next(it).base());
                return true;
            }
        }
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (!it->removed && matches(*it)) {
                if (firing_ > 0) {
                    it->removed = true;  // erased once the firing ends
                } else {
                    listeners_.erase(std::next(it).base());
                }
                return true;
            }
        }
        return false;
    }

    void Settle() {
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
        for (Listener& listener : pending_) {
            listeners_.push_back(std::move(listener));
        }
        pending_.clear();
    }

    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;
    std::uint64_t lastToken_ = 0;
    int firing_ = 0;
};

}  // namespace Quor::Base
