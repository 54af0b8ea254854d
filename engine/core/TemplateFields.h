// Reading component fields from the JSON of a template entry, for component registrations.
// Start with `ReadField(fields, "speed", component.speed)`: an absent member leaves the value,
// a member of the wrong kind throws std::invalid_argument naming the field.
//
//   registry.Register<Spinner>("Spinner", [](Spinner& s, const nlohmann::json& fields) {
//       Engine::ReadField(fields, "speed", s.speed);      // float
//       Engine::ReadField(fields, "axis", s.axis);        // glm::vec3 from [x, y, z]
//   });
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

namespace Details {
[[noreturn]] inline void BadField(std::string_view name, const char* expected, const nlohmann::json& value) {
    throw std::invalid_argument("field '" + std::string(name) + "': expected " + expected + ", got " + value.dump());
}

template <int N>
glm::vec<N, float> ReadVector(std::string_view name, const nlohmann::json& value) {
    static constexpr const char* kExpected[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    if (!value.is_array() || value.size() != N) {
        BadField(name, kExpected[N], value);
    }
    glm::vec<N, float> out{};
    for (int i = 0; i < N; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) {
            BadField(name, kExpected[N], value);
        }
        out[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return out;
}
}  // namespace Details

/// Reads `fields[name]` into `out` when present. Kinds: bool, integers, float, double, text,
/// glm::vec2/vec3/vec4 (arrays of numbers) and glm::quat (Euler degrees [x, y, z]).
template <class T>
void ReadField(const nlohmann::json& fields, std::string_view name, T& out) {
    auto member = fields.find(std::string(name));
    if (member == fields.end()) {
        return;
    }
    const nlohmann::json& value = *member;
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Details::BadField(name, "true or false", value);
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) Details::BadField(name, "an integer", value);
        out = value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) Details::BadField(name, "a number", value);
        out = value.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) Details::BadField(name, "a text", value);
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        out = Details::ReadVector<2>(name, value);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        out = Details::ReadVector<3>(name, value);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        out = Details::ReadVector<4>(name, value);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        const glm::vec3 r = glm::radians(Details::ReadVector<3>(name, value));
        out = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
              glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    } else {
        static_assert(!sizeof(T), "ReadField: unsupported field type");
    }
}

}  // namespace Engine
