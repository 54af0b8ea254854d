// Fades an object out over its life and removes it at the end: flying pad fragments. Opaque at
// first, then fading and shrinking; hidden fragments cost nothing, so one is removed once it is
// too faint to see. Start with `AddComponent<FadeOut>(FadeSettings{...}, budget)` on the object
// that carries the renderer; a shared `FadeBudget` caps how many live at once, oldest fading first.
// A pool that reuses its objects asks for `FadeEnd::Hide` and calls `Restart()` on each reuse;
// the faded copy of the material is kept and refilled, so a reuse allocates nothing.
#pragma once

#include <deque>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace Engine {

class FadeOut;
class Renderer;

/// What the end of a fade does to the object.
enum class FadeEnd {
    Destroy,  ///< removes it from the scene
    Hide,     ///< switches it off, for reuse after `Restart()`
};

struct FadeSettings {
    /// Seconds from the first frame to the end of the fade.
    float lifetime = 3.0f;
    /// Share of the life spent at full alpha before the fade starts, 0 .. 1.
    float opaqueShare = 0.5f;
    /// Scale down with the alpha, so fainter fragments cover fewer pixels.
    bool shrink = true;
    /// Below this alpha the object is removed (0: only at the end of the fade).
    float removeBelow = 0.25f;
    /// Seconds a fully opaque fragment takes to fade when the budget retires it early.
    float retireSeconds = 0.4f;
    FadeEnd end = FadeEnd::Destroy;
};

/// How many fading objects may live at once; beyond it the oldest start to fade at once.
class FadeBudget {
public:
    /// std::invalid_argument ("cap") unless cap >= 1.
    explicit FadeBudget(int cap);
    int cap() const { return cap_; }
    /// Members not yet told to leave.
    int liveCount() const;

private:
    friend class FadeOut;
    void Join(FadeOut& member);
    void Leave(const FadeOut& member);

    int cap_;
    std::deque<FadeOut*> members_;  // oldest first
};

class FadeOut final : public Behaviour {
public:
    /// std::invalid_argument naming the field unless lifetime > 0, opaqueShare in [0, 1),
    /// removeBelow in [0, 1) and retireSeconds > 0.
    explicit FadeOut(const FadeSettings& settings = {}, std::shared_ptr<FadeBudget> budget = nullptr);
    /// A copy has the same settings and budget and starts its life afresh.
    FadeOut(const FadeOut& other);
    ~FadeOut() override;

    const FadeSettings& settings() const { return settings_; }
    float age() const { return age_; }
    /// Current alpha factor, 1 .. 0.
    float alpha() const;
    /// Told by the budget to fade now.
    bool retiring() const { return retiring_; }

    /// Ages the object by `seconds` and updates its renderer; `Update` calls it each frame.
    void Advance(float seconds);
    /// Starts the life afresh for an object used again: opaque, at the scale it has when it
    /// next ages, and a newcomer to the budget. It does not switch the object on.
    void Restart();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class FadeBudget;
    void Retire();
    void Apply();
    void LeaveBudget();

    FadeSettings settings_;
    std::shared_ptr<FadeBudget> budget_;
    bool joined_ = false;  // in the budget
    bool begun_ = false;   // base scale taken
    bool retiring_ = false;
    bool removed_ = false;
    float age_ = 0.0f;
    float fadeFrom_ = 0.0f;   // age the fade starts
    float fadeSpan_ = 1.0f;   // seconds it lasts
    float fadeAlpha_ = 1.0f;  // alpha when it starts
    glm::vec3 baseScale_{1.0f};
    float baseAlpha_ = 1.0f;
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace Engine
