// Internal to engine/render: typed reads of one field's value, each error naming the field.
// The readers of RenderJson.cpp and RenderComponents.cpp call them inside
// `ComponentFields::Field(name, apply)`, which records the names asked for.
#pragma once

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/core/JsonNumber.h"

namespace Engine::RenderJsonFields {

[[noreturn]] inline void Bad(const char* field, const char* expected, const nlohmann::json& value) {
    throw std::invalid_argument(fmt::format("{0}: expected {1}, got {2}", field, expected, value.dump()));
}

inline float ReadFloat(const nlohmann::json& value, const char* field) {
    if (!value.is_number()) {
        Bad(field, "a number", value);
    }
    const auto number = JsonNumberAs<float>(value);
    if (!number) Bad(field, JsonNumberWanted<float>().c_str(), value);
    return *number;
}

inline int ReadInt(const nlohmann::json& value, const char* field) {
    if (!value.is_number_integer()) {
        Bad(field, "a whole number", value);
    }
    const auto number = JsonNumberAs<int>(value);
    if (!number) Bad(field, JsonNumberWanted<int>().c_str(), value);
    return *number;
}

inline bool ReadBool(const nlohmann::json& value, const char* field) {
    if (!value.is_boolean()) {
        Bad(field, "true or false", value);
    }
    return value.get<bool>();
}

inline std::string ReadString(const nlohmann::json& value, const char* field) {
    if (!value.is_string()) {
        Bad(field, "a text", value);
    }
    return value.get<std::string>();
}

inline glm::vec3 ReadVec3(const nlohmann::json& value, const char* field) {
    if (!value.is_array() || value.size() != 3) {
        Bad(field, "an array of 3 numbers", value);
    }
    return {ReadFloat(value[0], field), ReadFloat(value[1], field), ReadFloat(value[2], field)};
}

}  // namespace Engine::RenderJsonFields
