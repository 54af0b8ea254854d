// Callbacks that do nothing, for use as default callbacks of any signature.
// Start with `ActionNone::None`: `std::function<void(float)> onTick = ActionNone::None;`
#pragma once

namespace Quor::Base {

struct ActionNone {
    /// A callable taking any arguments and doing nothing: `None()`, `None(value)`.
    static const ActionNone None;

    template <class... Args>
    constexpr void operator()(Args&&... /*ignored*/) const noexcept {}
};

inline constexpr ActionNone ActionNone::None{};

}  // namespace Quor::Base
