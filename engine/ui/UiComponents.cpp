#include "engine/ui/UiComponents.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/JsonNumber.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderJson.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIParticleEffect.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewAnimation.h"
#include "engine/ui/ViewSwitcher.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Does not return, so the converters can read the value right after their check without an else.
[[noreturn]] void Bad(const char* field, const char* expected, const Json& value) {
    throw std::invalid_argument(fmt::format("{0}: expected {1}, got {2}", field, expected, value.dump()));
}

float Float(const Json& v, const char* n) {
    if (!v.is_number()) Bad(n, "a number", v);
    const auto number = JsonNumberAs<float>(v);
    if (!number) Bad(n, JsonNumberWanted<float>().c_str(), v);
    return *number;
}
int Int(const Json& v, const char* n) {
    if (!v.is_number_integer()) Bad(n, "a whole number", v);
    const auto number = JsonNumberAs<int>(v);
    if (!number) Bad(n, JsonNumberWanted<int>().c_str(), v);
    return *number;
}
bool Bool(const Json& v, const char* n) {
    if (!v.is_boolean()) Bad(n, "true or false", v);
    return v.get<bool>();
}
glm::vec2 Vec2(const Json& v, const char* n) {
    if (!v.is_array() || v.size() != 2) Bad(n, "an array of 2 numbers", v);
    return {Float(v[0], n), Float(v[1], n)};
}
glm::vec4 Rgba(const Json& v, const char* n) { return ColorFromJson(v, n).ToVec4(); }

void ReadView(View& view, const ComponentFields& f) {
    Field(f, "anchor", [&](const Json& v, const char* n) { view.anchor = Vec2(v, n); });
    Field(f, "pivot", [&](const Json& v, const char* n) { view.pivot = Vec2(v, n); });
    Field(f, "size", [&](const Json& v, const char* n) { view.size = Vec2(v, n); });
    Field(f, "visible", [&](const Json& v, const char* n) { view.visible_set(Bool(v, n)); });
    Field(f, "alpha", [&](const Json& v, const char* n) { view.alpha_set(Float(v, n)); });
}

void ReadText(UIText& text, const ComponentFields& f) {
    Field(f, "text", [&](const Json& v, const char* n) {
        if (!v.is_string()) Bad(n, "a text", v);
        text.text_set(v.get<std::string>());
    });
    Field(f, "fontSize", [&](const Json& v, const char* n) { text.fontSize = Int(v, n); });
    Field(f, "color", [&](const Json& v, const char* n) { text.color = Rgba(v, n); });
    Field(f, "outlineColor", [&](const Json& v, const char* n) { text.outlineColor = Rgba(v, n); });
    Field(f, "outlineWidth", [&](const Json& v, const char* n) { text.outlineWidth = Float(v, n); });
}

void ReadEffect(UIParticleEffect& e, const ComponentFields& f) {
    Field(f, "count", [&](const Json& v, const char* n) { e.count = Int(v, n); });
    Field(f, "lifetime", [&](const Json& v, const char* n) { e.lifetime = Float(v, n); });
    Field(f, "speed", [&](const Json& v, const char* n) { e.speed = Float(v, n); });
    Field(f, "size", [&](const Json& v, const char* n) { e.size = Float(v, n); });
    Field(f, "gravity", [&](const Json& v, const char* n) { e.gravity = Float(v, n); });
    Field(f, "color", [&](const Json& v, const char* n) { e.color = Rgba(v, n); });
    Field(f, "endColor", [&](const Json& v, const char* n) { e.endColor = Rgba(v, n); });
    Field(f, "playOnStart", [&](const Json& v, const char* n) { e.playOnStart = Bool(v, n); });
}

void ReadAnimation(ViewAnimation& a, const ComponentFields& f) {
    Field(f, "id", [&](const Json& v, const char* n) {
        if (!v.is_string()) Bad(n, "a text", v);
        a.id = v.get<std::string>();
    });
    Field(f, "loop", [&](const Json& v, const char* n) { a.loop = Bool(v, n); });
    Field(f, "keys", [&](const Json& v, const char* n) {
        if (!v.is_array()) Bad(n, "an array of keys", v);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const ComponentFields& entry = f.Nested(v[i], std::string(n) + "/" + std::to_string(i));
            ViewAnimation::Key key;
            ReadField(entry, "time", key.time);
            ReadField(entry, "scale", key.scale);
            ReadField(entry, "alpha", key.alpha);
            ReadField(entry, "position", key.position);
            a.AddKey(key);
        }
    });
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<View>("View", &ReadView);
    registry.Register<UIText>("UIText", &ReadText);
    // Only the colour has a field; the texture is left as it is, null on a new image, which draws
    // a plain colour.
    registry.Register<UIImage>("UIImage", [](UIImage& image, const ComponentFields& f) {
        Field(f, "color", [&](const Json& v, const char* n) { image.color = Rgba(v, n); });
    });
    registry.Register<UIButton>("UIButton", [](UIButton& button, const ComponentFields& f) {
        Field(f, "interactable", [&](const Json& v, const char* n) { button.interactable = Bool(v, n); });
    });
    // Registered by name alone: no reader is passed, so no field is applied from here.
    registry.Register<EventTrigger>("EventTrigger");
    registry.Register<Canvas>("Canvas", [](Canvas& canvas, const ComponentFields& f) {
        Field(f, "referenceResolution", [&](const Json& v, const char* n) { canvas.referenceResolution = Vec2(v, n); });
        Field(f, "matchWidthOrHeight", [&](const Json& v, const char* n) { canvas.matchWidthOrHeight = Float(v, n); });
        Field(f, "sortOrder", [&](const Json& v, const char* n) { canvas.sortOrder = Int(v, n); });
    });
    registry.Register<UIParticleEffect>("UIParticleEffect", &ReadEffect);
    registry.Register<ViewSwitcher>("ViewSwitcher");
    registry.Register<ViewAnimation>("ViewAnimation", &ReadAnimation);
}

}  // namespace Engine
