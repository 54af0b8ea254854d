/*
 * Keeps a list of running rotation tweens and moves them on by the frame's delta time. RotateLocal
 * adds an entry with its start and end angles, and Advance writes the interpolated angles to the
 * node. Entries leave the list when they finish, are cancelled or lose their node.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Engine {

// The start angles are read now, not at the first advance. Other tweens of the same node keep
// running; each advance writes whole angles in list order, so the one started last wins.
int Tweens::RotateLocal(Transform& target, const glm::vec3& toEulerDegrees, float seconds, TweenOptions options) {
    Tween tween;
    tween.id = ++lastId_;
    tween.target = target;
    tween.from = target.localEulerAngles();
    tween.to = toEulerDegrees;
    tween.seconds = seconds;
    tween.options = options;
    tweens_.push_back(tween);
    return tween.id;
}

bool Tweens::IsTweening(int id) const {
    return id != 0 && std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

void Tweens::Cancel(int id) {
    std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
}

void Tweens::CancelAll(const Transform& target) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.target.get() == &target; });
}

float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        // The cubic passes 1 before it comes back: t = 0.5 already gives about 1.09, while 0 and 1
        // map to themselves.
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
    }
    return t;
}

void Tweens::Advance() {
    const float dt = time_.deltaTime();
    for (Tween& tween : tweens_) {
        Transform* target = tween.target.get();
        if (target == nullptr) {
            continue;  // its node is gone; removed below
        }
        tween.elapsed += dt;
        bool finished = false;
        float t = 1.0f;
        if (tween.seconds > 0.0f) {
            // A long frame can cover several passes: at 1 second per pass with 2.5 elapsed, an
            // endless tween completes two and goes on from 0.5.
            while (tween.elapsed >= tween.seconds) {
                ++tween.passesDone;
                if (tween.options.loops >= 0 && tween.passesDone >= tween.options.loops) {
                    finished = true;
                    break;
                }
                tween.elapsed -= tween.seconds;
                if (tween.options.pingPong) {
                    tween.backwards = !tween.backwards;
                }
            }
            if (!finished) {
                t = tween.elapsed / tween.seconds;
            }
        } else {
            finished = true;  // no duration: straight to the end, whatever the loops
        }
        const float eased = Eased(tween.options.ease, std::clamp(t, 0.0f, 1.0f));
        // The last pass ends with t at 1 and its direction unflipped, so a ping-pong of two passes
        // finishes on the start angles.
        const float progress = tween.backwards ? 1.0f - eased : eased;
        target->localEulerAngles_set(tween.from + (tween.to - tween.from) * progress);
        // Emptying the reference only marks the tween, because erasing here would break the loop
        // over `tweens_`.
        if (finished) {
            tween.target.reset();
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return !t.target; });
}

}  // namespace Engine
