/*
 * Converts, inverts and composes rigid transforms that rotate first and then translate.
 */
#include "framework/base/XForm.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Quor::Base {

XForm::operator glm::mat4() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

XForm XForm::Inverse() const {
    const glm::quat inverse = glm::inverse(rotation);
    // Undoing p' = r * p + t gives p = inverse(r) * p' - inverse(r) * t.
    return XForm(-(inverse * position), inverse);
}

XForm XForm::Multiply(const XForm& a) const { return XForm(position + rotation * a.position, rotation * a.rotation); }

}  // namespace Quor::Base
