#include "engine/ui/Canvas.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIParticleEffect.h"
#include "engine/ui/UIText.h"
#include "engine/window/Screen.h"

namespace Engine {

namespace {

struct Frame {
    View::Rect rect;
    glm::mat3 toPixels;  // canvas units of this frame to screen pixels (y down)
    float alpha;
};

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

glm::vec4 Faded(glm::vec4 color, float alpha) {
    color.a *= alpha;
    return color;
}

// Visits every visible view below `object` with its layout, parents before children.
void Walk(const GameObject& object, const Frame& parent, const std::function<void(const View&, const Frame&)>& visit) {
    for (const Transform* child : object.transform().children()) {
        const GameObject& node = child->gameObject();
        const View* view = node.GetComponent<View>();
        if (!node.activeInHierarchy() || view == nullptr || !view->visible()) {
            continue;
        }
        Frame frame;
        frame.rect = view->Layout(parent.rect);
        frame.toPixels = parent.toPixels * view->LocalMatrix(frame.rect);
        frame.alpha = parent.alpha * view->alpha();
        visit(*view, frame);
        Walk(node, frame, visit);
    }
}

}  // namespace

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize_.x <= 0.0f ||
        screenSize_.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = std::log2(screenSize_.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize_.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

View::Rect Canvas::rect() const { return {{0.0f, 0.0f}, screenSize_ / scaleFactor()}; }

namespace {

Frame RootFrame(const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    glm::mat3 toPixels(1.0f);
    toPixels[0] = {s, 0.0f, 0.0f};
    toPixels[1] = {0.0f, -s, 0.0f};
    toPixels[2] = {0.0f, canvas.screenSize().y, 1.0f};
    return {canvas.rect(), toPixels, 1.0f};
}

}  // namespace

void Canvas::BuildDrawList(DrawList2D& list, GlyphAtlas& atlas) const {
    const float s = scaleFactor();
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        const GameObject& node = view.gameObject();
        const glm::vec2 min = frame.rect.min;
        const glm::vec2 max = frame.rect.min + frame.rect.size;
        if (const UIImage* image = node.GetComponent<UIImage>()) {
            const glm::vec2 corners[4] = {Apply(frame.toPixels, {min.x, max.y}), Apply(frame.toPixels, max),
                                          Apply(frame.toPixels, {max.x, min.y}), Apply(frame.toPixels, min)};
            list.AddQuad(image->texture.get(), corners, {0, 0}, {1, 1},
                         DrawList2D::PackColor(Faded(image->color, frame.alpha)));
        }
        if (const UIText* text = node.GetComponent<UIText>(); text != nullptr && !text->text().empty()) {
            // Lay out in pixels (sharp glyphs at any scale), then place with the view's frame.
            glm::mat3 local(1.0f);
            local[0] = {1.0f / s, 0.0f, 0.0f};
            local[1] = {0.0f, -1.0f / s, 0.0f};
            local[2] = {min.x, max.y, 1.0f};
            TextStyle2D style;
            style.fontSize = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * s));
            style.color = Faded(text->color, frame.alpha);
            style.outlineColor = Faded(text->outlineColor, frame.alpha);
            style.outlineWidth = text->outlineWidth * s;
            style.horizontal = text->horizontal;
            style.vertical = text->vertical;
            TextDrawer::Draw(list, atlas, text->text(), {{0.0f, 0.0f}, frame.rect.size * s}, style,
                             frame.toPixels * local);
        }
        if (const UIParticleEffect* effect = node.GetComponent<UIParticleEffect>()) {
            const glm::vec2 origin = min + view.pivot * frame.rect.size;
            for (const auto& particle : effect->particles()) {
                const float half = effect->SizeAt(particle) * 0.5f;
                const glm::vec2 c = origin + particle.position;
                const glm::vec2 corners[4] = {Apply(frame.toPixels, {c.x - half, c.y + half}),
                                              Apply(frame.toPixels, {c.x + half, c.y + half}),
                                              Apply(frame.toPixels, {c.x + half, c.y - half}),
                                              Apply(frame.toPixels, {c.x - half, c.y - half})};
                list.AddQuad(nullptr, corners, {0, 0}, {1, 1},
                             DrawList2D::PackColor(Faded(effect->ColorAt(particle), frame.alpha)));
            }
        }
    });
}

UIButton* Canvas::HitButton(const glm::vec2& pixel) const {
    const glm::vec2 downward(pixel.x, screenSize_.y - pixel.y);
    UIButton* hit = nullptr;
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        UIButton* button = view.gameObject().GetComponent<UIButton>();
        if (button == nullptr || !button->interactable) {
            return;
        }
        const glm::vec2 local = Apply(glm::inverse(frame.toPixels), downward);
        const glm::vec2 max = frame.rect.min + frame.rect.size;
        if (local.x >= frame.rect.min.x && local.x <= max.x && local.y >= frame.rect.min.y && local.y <= max.y) {
            hit = button;
        }
    });
    return hit;
}

void Canvas::Update() {
    screenSize_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (!Input::HasCurrent()) {
        return;
    }
    const Input& input = Input::Current();
    if (input.GetMouseButtonDown(0)) {
        PointerDown(input.mousePosition());
    } else if (input.GetMouseButtonUp(0)) {
        PointerUp(input.mousePosition());
    }
    if (input.touchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            PointerDown(touch.position);
        } else if (touch.phase == TouchPhase::Ended) {
            PointerUp(touch.position);
        } else if (touch.phase == TouchPhase::Canceled) {
            pressed_ = nullptr;
        }
    }
}

void Canvas::PointerDown(const glm::vec2& pixel) {
    UIButton* button = HitButton(pixel);
    pressed_ = button;
    if (button != nullptr) {
        button->trigger().Fire(EventTriggerType::PointerDown);
    }
}

void Canvas::PointerUp(const glm::vec2& pixel) {
    UIButton* pressed = pressed_.get();
    pressed_ = nullptr;
    if (pressed == nullptr) {
        return;
    }
    pressed->trigger().Fire(EventTriggerType::PointerUp);
    if (HitButton(pixel) == pressed) {
        pressed->Click();
    }
}

}  // namespace Engine
