// Keyboard keys and game-controller buttons the engine reports, independent of the window
// backend. Start with `Input::GetKeyDown(KeyCode::J)`; backends map their own codes onto these.
// Controller buttons are keys too, so capture, consuming and recording treat them alike.
#pragma once

#include <cstdint>

namespace Engine {

enum class KeyCode : std::uint16_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftAlt, RightAlt, LeftShift, RightShift, LeftControl, RightControl,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Escape, Space, Return, Backspace, Delete, Tab, BackQuote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    KeypadEnter,
    // The first game controller, by the place of the button (A: bottom face button).
    PadA, PadB, PadX, PadY, PadBack, PadStart, PadUp, PadDown, PadLeft, PadRight,
    Count  ///< number of codes, not a key
};

/// Number of key codes, for tables indexed by key.
inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

}  // namespace Engine
