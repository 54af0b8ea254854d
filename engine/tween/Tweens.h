// Tweens of a node's local rotation: over a duration, once, repeated or back and forth, and
// cancellable by id. Start with `Runtime::tweens().RotateLocal(node, toEuler, seconds, options)`.
//
//   int id = tweens.RotateLocal(pad, start + glm::vec3(0, 45, 0), 2.0f, {.pingPong = true, .loops = -1});
//   tweens.Cancel(id);
//
// The Euler angles (degrees) are interpolated component by component from the node's local
// angles at the start, so a turn of more than half a circle keeps its sense. Tweens advance
// once per frame, with the routines, on game time.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"

namespace Engine {

class Time;

/// How a change speeds up and slows down: In starts slow, Out ends slow, OutBack overshoots a
/// little and settles (a pop).
enum class Ease { Linear, InOutSine, InQuad, OutQuad, InOutQuad, OutBack };

/// `t` (0 .. 1) eased; 0 and 1 stay where they are.
float Eased(Ease ease, float t);

struct TweenOptions {
    /// Every other pass runs backwards (back and forth).
    bool pingPong = false;
    /// Number of passes; -1 repeats forever. A pass is one run from one end to the other.
    int loops = 1;
    Ease ease = Ease::Linear;
};

class Tweens {
public:
    explicit Tweens(const Time& time) : time_(time) {}

    /// Starts turning `target`'s local rotation to `toEulerDegrees` over `seconds` (0 or less:
    /// at the next advance). Returns the tween's id (never 0).
    int RotateLocal(Transform& target, const glm::vec3& toEulerDegrees, float seconds, TweenOptions options = {});
    /// True while the tween of that id runs (false for 0, ended, cancelled or unknown ids).
    bool IsTweening(int id) const;
    /// Stops the tween where it is. Unknown ids are ignored.
    void Cancel(int id);
    /// Stops every tween of `target`.
    void CancelAll(const Transform& target);
    /// Moves every tween on by this frame's game time; the runtime calls this once per frame.
    void Advance();
    std::size_t activeCount() const { return tweens_.size(); }

private:
    struct Tween {
        int id = 0;
        WeakRef<Transform> target;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float seconds = 0.0f;
        float elapsed = 0.0f;
        TweenOptions options;
        int passesDone = 0;
        bool backwards = false;
    };

    const Time& time_;
    std::vector<Tween> tweens_;
    int lastId_ = 0;
};

}  // namespace Engine
