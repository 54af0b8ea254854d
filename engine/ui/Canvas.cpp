#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDrawer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIParticleEffect.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISlider.h"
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

// A rectangle of a frame's canvas units, drawn as a quad.
void AddRect(DrawList2D& list, const Frame& frame, const glm::vec2& min, const glm::vec2& max,
             const UiTexture* texture, const glm::vec4& color) {
    // Canvas y points up, so max.y is the top edge. The corners run clockwise from the top left,
    // which puts uv (0, 0) there.
    const glm::vec2 corners[4] = {Apply(frame.toPixels, {min.x, max.y}), Apply(frame.toPixels, max),
                                  Apply(frame.toPixels, {max.x, min.y}), Apply(frame.toPixels, min)};
    list.AddQuad(texture, corners, {0, 0}, {1, 1}, DrawList2D::PackColor(Faded(color, frame.alpha)));
}

// A track filled from the left up to `fraction` of the frame's width.
void AddBar(DrawList2D& list, const Frame& frame, float fraction, const glm::vec4& color, const glm::vec4& fillColor) {
    const glm::vec2 min = frame.rect.min;
    const glm::vec2 max = frame.rect.min + frame.rect.size;
    AddRect(list, frame, min, max, nullptr, color);
    if (fraction > 0.0f) {
        AddRect(list, frame, min, {min.x + frame.rect.size.x * fraction, max.y}, nullptr, fillColor);
    }
}

bool Contains(const Frame& frame, const glm::vec2& local) {
    const glm::vec2 max = frame.rect.min + frame.rect.size;
    return local.x >= frame.rect.min.x && local.x <= max.x && local.y >= frame.rect.min.y && local.y <= max.y;
}

// Visits every visible view below `object` with its layout, parents before children.
// A template, not a std::function: the walk runs every frame and must not allocate.
template <class Visit>
void Walk(const GameObject& object, const Frame& parent, const Visit& visit) {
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

glm::vec2 Canvas::screenSize() const {
    if (fixedScreenSize_) {
        return *fixedScreenSize_;
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen = screenSize();
    // A zero size would make the ratios or logarithms below infinite or undefined. Returning 1
    // also keeps the divisions by this factor valid.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const bool portraitReference = referenceResolution.y > referenceResolution.x;
    const bool portraitScreen = screen.y > screen.x;
    // A square reference has no orientation to differ from, so it takes the blend below. For 720 x
    // 1280 on a 1280 x 720 screen the factors are about 1.78 and 0.56, and the smaller one is
    // used.
    if (portraitReference != portraitScreen && referenceResolution.x != referenceResolution.y) {
        // Turned the other way from its design, a screen keeps its shape: the whole reference
        // rectangle stays on screen, and the canvas grows along the long side.
        return std::exp2(std::min(byWidth, byHeight));
    }
    // Blending logarithms gives the geometric mean at 0.5: a 720 x 2560 screen against 720 x 1280
    // has factors 1 and 2 and scales by about 1.41, not 1.5.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

View::Rect Canvas::rect() const { return {{0.0f, 0.0f}, screenSize() / scaleFactor()}; }

namespace {

Frame RootFrame(const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    glm::mat3 toPixels(1.0f);
    // Canvas point (x, y) becomes pixel (s * x, height - s * y), so the canvas origin lands at the
    // bottom left of the screen.
    toPixels[0] = {s, 0.0f, 0.0f};
    toPixels[1] = {0.0f, -s, 0.0f};
    toPixels[2] = {0.0f, canvas.screenSize().y, 1.0f};
    return {canvas.rect(), toPixels, 1.0f};
}

// Screen pixels (origin bottom left) to the frame's canvas units.
glm::vec2 ToFrame(const Canvas& canvas, const Frame& frame, const glm::vec2& pixel) {
    // Pointer pixels count up from the bottom while `toPixels` yields pixels counting down, so y
    // is flipped before the inverse applies. The inverse also undoes the view's own and its
    // parents' transforms.
    const glm::vec2 downward(pixel.x, canvas.screenSize().y - pixel.y);
    return Apply(glm::inverse(frame.toPixels), downward);
}

// The text of a view, laid out in pixels (sharp glyphs at any scale), then placed with the
// view's frame.
void AddText(DrawList2D& list, GlyphAtlas& atlas, const UIText& text, const Frame& frame, float s) {
    const glm::vec2 min = frame.rect.min;
    const glm::vec2 max = frame.rect.min + frame.rect.size;
    glm::mat3 local(1.0f);
    local[0] = {1.0f / s, 0.0f, 0.0f};
    local[1] = {0.0f, -1.0f / s, 0.0f};
    local[2] = {min.x, max.y, 1.0f};
    TextStyle2D style;
    style.fontSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * s));
    style.color = Faded(text.color, frame.alpha);
    style.outlineColor = Faded(text.outlineColor, frame.alpha);
    style.outlineWidth = text.outlineWidth * s;
    style.letterSpacing = text.letterSpacing * 0.01f * static_cast<float>(text.fontSize) * s;
    style.horizontal = text.horizontal;
    style.vertical = text.vertical;
    style.wrap = text.wrap;
    style.fit = text.fit;
    style.clip = text.clip;
    TextDrawer::Draw(list, atlas, text.text(), {{0.0f, 0.0f}, frame.rect.size * s}, style, frame.toPixels * local);
}

}  // namespace

void Canvas::BuildDrawList(DrawList2D& list, GlyphAtlas& atlas) const {
    const float s = scaleFactor();
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        const GameObject& node = view.gameObject();
        const glm::vec2 min = frame.rect.min;
        const glm::vec2 max = frame.rect.min + frame.rect.size;
        if (const UIImage* image = node.GetComponent<UIImage>()) {
            AddRect(list, frame, min, max, image->texture.get(), image->color);
        }
        if (const UIProgressBar* bar = node.GetComponent<UIProgressBar>()) {
            AddBar(list, frame, bar->fill(), bar->color, bar->fillColor);
        }
        if (const UISlider* slider = node.GetComponent<UISlider>()) {
            AddBar(list, frame, slider->value(), slider->color, slider->fillColor);
            const float half = frame.rect.size.y * 0.5f;
            const float x = min.x + frame.rect.size.x * slider->value();
            AddRect(list, frame, {x - half, min.y}, {x + half, max.y}, nullptr, slider->handleColor);
        }
        if (const UIText* text = node.GetComponent<UIText>(); text != nullptr && !text->text().empty()) {
            AddText(list, atlas, *text, frame, s);
        }
        if (const UIParticleEffect* effect = node.GetComponent<UIParticleEffect>()) {
            const glm::vec2 origin = min + view.pivot * frame.rect.size;
            for (const auto& particle : effect->particles()) {
                const float half = effect->SizeAt(particle) * 0.5f;
                const glm::vec2 c = origin + particle.position;
                AddRect(list, frame, c - half, c + half, nullptr, effect->ColorAt(particle));
            }
        }
    });
}

std::vector<DrawnText> Canvas::DrawnTexts(GlyphAtlas& atlas) const {
    std::vector<DrawnText> drawn;
    DrawList2D list;
    const float s = scaleFactor();
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        const UIText* text = view.gameObject().GetComponent<UIText>();
        if (text == nullptr) {
            return;
        }
        DrawnText entry{text, &view, {}};
        if (!text->text().empty()) {
            list.Clear();
            AddText(list, atlas, *text, frame, s);
            if (!list.vertices().empty()) {
                glm::vec2 low = list.vertices().front().position;
                glm::vec2 high = low;
                for (const Vertex2D& vertex : list.vertices()) {
                    low = glm::min(low, vertex.position);
                    high = glm::max(high, vertex.position);
                }
                // A clipped text shows no more than its clip rectangle.
                const glm::vec4 clip = list.commands().front().clipRect;
                low = glm::max(low, glm::vec2(clip.x, clip.y));
                high = glm::max(low, glm::min(high, glm::vec2(clip.z, clip.w)));
                entry.ink = {low, high - low};
            }
        }
        drawn.push_back(entry);
    });
    return drawn;
}

std::optional<Box2D> Canvas::ScreenBounds(const View& target) const {
    std::optional<Box2D> bounds;
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        if (&view != &target) {
            return;
        }
        const glm::vec2 min = frame.rect.min;
        const glm::vec2 max = frame.rect.min + frame.rect.size;
        const glm::vec2 corners[4] = {Apply(frame.toPixels, min), Apply(frame.toPixels, max),
                                      Apply(frame.toPixels, {min.x, max.y}), Apply(frame.toPixels, {max.x, min.y})};
        glm::vec2 low = corners[0];
        glm::vec2 high = corners[0];
        for (const glm::vec2& c : corners) {
            low = glm::min(low, c);
            high = glm::max(high, c);
        }
        bounds = Box2D{low, high - low};
    });
    return bounds;
}

PointerHit Canvas::HitTest(const glm::vec2& pixel) const {
    PointerHit hit;
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        UIButton* button = view.gameObject().GetComponent<UIButton>();
        UISlider* slider = view.gameObject().GetComponent<UISlider>();
        if ((button == nullptr && slider == nullptr && !view.blocksPointer) ||
            !Contains(frame, ToFrame(*this, frame, pixel))) {
            return;
        }
        // Later views draw on top, so the last one found wins; a disabled control still covers.
        hit.view = &view;
        // Both pointers are written on every hit, null included, so a button found earlier does
        // not stay set once a later view covers it.
        hit.button = button != nullptr && button->interactable ? button : nullptr;
        hit.slider = slider != nullptr && slider->interactable ? slider : nullptr;
    });
    return hit;
}

namespace {

// The bounding box of a frame's rectangle in screen pixels, origin bottom left.
ScreenRect Bounds(const Canvas& canvas, const Frame& frame) {
    const glm::vec2 min = frame.rect.min;
    const glm::vec2 max = frame.rect.min + frame.rect.size;
    ScreenRect box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 downward = Apply(frame.toPixels, corner);
        const glm::vec2 pixel(downward.x, canvas.screenSize().y - downward.y);
        box.min = glm::min(box.min, pixel);
        box.max = glm::max(box.max, pixel);
    }
    return box;
}

}  // namespace

std::vector<ControlPlace> Canvas::Controls() const {
    std::vector<ControlPlace> controls;
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        UIButton* button = view.gameObject().GetComponent<UIButton>();
        UISlider* slider = view.gameObject().GetComponent<UISlider>();
        if ((button != nullptr && button->interactable) || (slider != nullptr && slider->interactable)) {
            controls.push_back({&view, button != nullptr && button->interactable ? button : nullptr,
                                slider != nullptr && slider->interactable ? slider : nullptr, Bounds(*this, frame)});
        }
    });
    return controls;
}

bool Canvas::blocksPointer() const {
    bool blocks = false;
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame&) { blocks = blocks || view.blocksPointer; });
    return blocks;
}

std::optional<ScreenRect> Canvas::ScreenRectOf(const View& target) const {
    std::optional<ScreenRect> rect;
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        if (&view == &target) {
            rect = Bounds(*this, frame);
        }
    });
    return rect;
}

std::optional<ViewPoint> Canvas::Locate(const View& target, const glm::vec2& pixel) const {
    std::optional<ViewPoint> point;
    Walk(gameObject(), RootFrame(*this), [&](const View& view, const Frame& frame) {
        if (&view == &target) {
            // Subtracting `rect.min` puts the origin at the view's bottom-left corner. `point`
            // stays empty when the walk never reaches the target, as with a hidden view or one
            // under another canvas.
            point = ViewPoint{ToFrame(*this, frame, pixel) - frame.rect.min, frame.rect.size};
        }
    });
    return point;
}

}  // namespace Engine
