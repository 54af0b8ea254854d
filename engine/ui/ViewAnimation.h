// Keyframes of scale, alpha and position offset played on a view when asked.
// Start with `AddKey`, then `Play()`; the animation drives the `View` on its own object.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

class ViewAnimation : public Behaviour {
public:
    struct Key {
        float time = 0.0f;             ///< seconds from the start
        glm::vec2 scale{1.0f};
        float alpha = 1.0f;
        glm::vec2 position{0.0f};      ///< offset from the view's resting position
    };

    /// The name code plays it by (one view may carry several animations).
    std::string id;

    /// Adds a key; keys are kept ordered by time.
    void AddKey(const Key& key);
    const std::vector<Key>& keys() const { return keys_; }
    bool loop = false;

    /// Starts from the first key (again, when already playing).
    void Play();
    /// Stops and puts the view back at its resting position.
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Seconds from the first to the last key.
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    /// The interpolated key at `time` (clamped to the keys).
    Key Sample(float time) const;
    /// Advances the animation by `seconds` and applies it (what `Update` does each frame).
    void Advance(float seconds);

protected:
    void Update() override;

private:
    void Apply(const Key& key);

    std::vector<Key> keys_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    glm::vec3 restPosition_{0.0f};
};

}  // namespace Engine
