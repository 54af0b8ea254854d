// Keyframes of scale, alpha and position offset played on a view, on unscaled time so screens
// keep moving while the game is paused. Start with `AddKey`, then `Play()` (or `autoplay`);
// the animation drives the `View` on its own object and `onFinished_set` hears its end.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tweens.h"

namespace Engine {

class ViewAnimation : public Behaviour {
public:
    struct Key {
        float time = 0.0f;             ///< seconds from the start
        glm::vec2 scale{1.0f};
        float alpha = 1.0f;
        glm::vec2 position{0.0f};      ///< offset from the view's resting position
        Ease ease = Ease::Linear;      ///< how the values move from the previous key to this one
    };

    /// The name code plays it by (one view may carry several animations).
    std::string id;

    /// Adds a key; keys are kept ordered by time.
    void AddKey(const Key& key);
    const std::vector<Key>& keys() const { return keys_; }
    bool loop = false;
    /// Plays each time the view's object becomes active (and on its first frame).
    bool autoplay = false;
    /// Called when a play that is not looped reaches its last key (not on `Stop`).
    void onFinished_set(std::function<void()> handler) { onFinished_ = std::move(handler); }

    /// Starts from the first key (again, when already playing).
    void Play();
    /// Stops and puts the view back as it was before playing: scale, alpha and position.
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Seconds from the first to the last key.
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    /// The interpolated key at `time` (clamped to the keys).
    Key Sample(float time) const;
    /// Advances the animation by `seconds` and applies it (what `Update` does each frame).
    void Advance(float seconds);

protected:
    void OnEnable() override { autoplayPending_ = true; }
    void Update() override;

private:
    void Apply(const Key& key);

    std::vector<Key> keys_;
    std::function<void()> onFinished_;
    bool playing_ = false;
    bool autoplayPending_ = false;
    float elapsed_ = 0.0f;
    glm::vec3 restPosition_{0.0f};
    glm::vec3 restScale_{1.0f};
    float restAlpha_ = 1.0f;
};

}  // namespace Engine
