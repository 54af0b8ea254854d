// Where floating texts ("+9", "x5", "CRASH") stand so none covers another: a row of columns
// just below the HUD for the scores, each holding one text at a time, and a banner row below it
// for a text that must stand alone. A new score takes a free column, or the oldest one (whose
// text then gives way). Start with `Claim(text, banner)` when a text is created, and `Forget(text)`
// when a text object is used again.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <optional>

#include "engine/core/WeakRef.h"

namespace Engine {
class GameObject;
}

namespace Main::Game::Details {

class FloatingTextLane {
public:
    static constexpr int kColumns = 3;
    /// Canvas units between neighbouring columns, at most: a score and its streak badge fit one.
    static constexpr float kColumnSpacing = 220.0f;
    /// Canvas units from the lane down to the banner row.
    static constexpr float kBannerDrop = 150.0f;

    /// The claimed place of a new text.
    struct Place {
        int column = -1;  ///< -1 for the banner row
        glm::vec2 offset{0.0f};  ///< canvas units from the lane's centre point
    };

    /// Takes a place for `text` on a canvas `canvasWidth` units wide. A previous text in that
    /// place is hidden so the two never overlap.
    Place Claim(Engine::GameObject& text, bool banner, float canvasWidth);

    /// Lets go of `text` wherever it stands in the lane, without hiding it: it is being used
    /// again for another text.
    void Forget(const Engine::GameObject& text);

    /// The column of the newest score text still standing (shown), if any.
    std::optional<int> newestColumn() const;
    /// Counts the claims of `column`: what stands beside its text belongs to it while this holds.
    long long claimOf(int column) const { return columns_[static_cast<std::size_t>(column)].claimedAt; }
    /// The offset of a column on a canvas `canvasWidth` units wide.
    static glm::vec2 ColumnOffset(int column, float canvasWidth);

private:
    struct Slot {
        Engine::WeakRef<Engine::GameObject> text;
        long long claimedAt = -1;  ///< claim order; -1 never claimed
    };

    static void GiveWay(Slot& slot);
    /// Its text is still shown: a text that ended hides and leaves its place free.
    static bool Standing(const Slot& slot);

    std::array<Slot, kColumns> columns_{};
    Slot banner_{};
    long long claims_ = 0;
    int newest_ = -1;
};

}  // namespace Main::Game::Details
