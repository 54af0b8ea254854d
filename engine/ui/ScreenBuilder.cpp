#include "engine/ui/ScreenBuilder.h"

#include <fmt/format.h>

#include <charconv>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIParticleEffect.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewAnimation.h"
#include "engine/ui/ViewSwitcher.h"

namespace Engine {

namespace {

constexpr const char* kTag = "UI";
// Far above what a screen shows, far below what would exhaust memory.
constexpr int kMaxParticlesPerBurst = 10000;

// Accepted by each element that becomes a view; With adds them to the element's own. A new common
// attribute needs its name here and a read in BuildElement: without the name, markup using it is
// refused, and without the read it has no effect.
const std::set<std::string_view> kViewAttributes = {"name",  "anchor",  "pivot",  "position", "size",
                                                    "scale", "visible", "active", "alpha",    "block"};

[[noreturn]] void FailAt(const ScreenMarkup& markup, const pugi::xml_node& node, const std::string& reason) {
    throw std::runtime_error(fmt::format("{0}: {1}", markup.Where(node), reason));
}

// Reads the attributes of one element, refusing unknown ones and values that do not read.
class Attributes {
public:
    // Checks the names up front, so a misspelt attribute fails before an object is created for its
    // element.
    Attributes(const ScreenMarkup& markup, const pugi::xml_node& node, std::set<std::string_view> allowed)
        : markup_(markup), node_(node) {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            if (allowed.count(attribute.name()) == 0) {
                Fail(fmt::format("<{0}> has no attribute \"{1}\"", node.name(), attribute.name()));
            }
        }
    }

    [[noreturn]] void Fail(const std::string& reason) const { FailAt(markup_, node_, reason); }

    // Tells an absent attribute from an empty one: pugixml's empty() is true only for a missing
    // attribute, so size="" counts as present and fails to read instead of taking the fallback.
    bool Has(const char* name) const { return !node_.attribute(name).empty(); }
    std::string Text(const char* name, std::string fallback = {}) const {
        return Has(name) ? node_.attribute(name).value() : fallback;
    }
    float Float(const char* name, float fallback) const {
        return Has(name) ? ReadFloat(name, node_.attribute(name).value()) : fallback;
    }
    int Int(const char* name, int fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        const std::string_view text = node_.attribute(name).value();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit, so the end is compared too:
        // "12px" reads as 12 but is refused. Leading spaces and a plus sign are refused as well,
        // and a value beyond the range of int sets error.
        if (error != std::errc() || end != text.data() + text.size()) {
            Fail(fmt::format("{0}=\"{1}\" is not a whole number", name, text));
        }
        return value;
    }
    bool Bool(const char* name, bool fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        const std::string_view text = node_.attribute(name).value();
        if (text == "true") return true;
        if (text == "false") return false;
        Fail(fmt::format("{0}=\"{1}\" is neither true nor false", name, text));
    }
    glm::vec2 Vec2(const char* name, glm::vec2 fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        const std::string text = node_.attribute(name).value();
        // Splits at the first comma only: "1,2,3" leaves "2,3" for the second number, which
        // ReadFloat refuses. Spaces round either number are fine.
        const auto comma = text.find(',');
        if (comma == std::string::npos) {
            Fail(fmt::format("{0}=\"{1}\" is not a pair \"x,y\"", name, text));
        }
        return {ReadFloat(name, text.substr(0, comma)), ReadFloat(name, text.substr(comma + 1))};
    }
    glm::vec4 Color(const char* name, glm::vec4 fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        const std::string_view text = node_.attribute(name).value();
        unsigned value = 0;
        // Seven characters are # and RRGGBB, nine add AA. The length is tested first, so text[0]
        // and the digits are read only when they exist.
        const bool shaped = text.size() == 7 || text.size() == 9;
        const char* begin = text.data() + 1;
        const char* end = text.data() + text.size();
        if (!shaped || text[0] != '#' || std::from_chars(begin, end, value, 16).ptr != end) {
            Fail(fmt::format("{0}=\"{1}\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"", name, text));
        }
        // Without alpha the six digits move up one byte and the low byte becomes opaque: #3070FF
        // reads as 0x3070FF and turns into 0x3070FFFF, so both forms unpack alike below.
        if (text.size() == 7) {
            value = (value << 8) | 0xFF;
        }
        return glm::vec4((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) / 255.0f;
    }
    TextAlign Align(const char* name, TextAlign fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        const std::string_view text = node_.attribute(name).value();
        if (text == "start" || text == "left" || text == "top") return TextAlign::Start;
        if (text == "center") return TextAlign::Center;
        if (text == "end" || text == "right" || text == "bottom") return TextAlign::End;
        Fail(fmt::format("{0}=\"{1}\" is not one of left, center, right (top, center, bottom)", name, text));
    }

    Ease Easing(const char* name, Ease fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        static const std::pair<std::string_view, Ease> kEases[] = {
            {"linear", Ease::Linear},       {"inOutSine", Ease::InOutSine}, {"inQuad", Ease::InQuad},
            {"outQuad", Ease::OutQuad},     {"inOutQuad", Ease::InOutQuad}, {"outBack", Ease::OutBack}};
        const std::string_view text = node_.attribute(name).value();
        for (const auto& [word, ease] : kEases) {
            if (text == word) return ease;
        }
        Fail(fmt::format("{0}=\"{1}\" is not one of linear, inOutSine, inQuad, outQuad, inOutQuad, outBack", name, text));
    }

private:
    // Strips spaces first because from_chars takes none in front; this is what allows "0.5, 1" in
    // a pair. Text that is then empty is refused, and so are trailing characters, as in "4f".
    float ReadFloat(const char* name, std::string_view text) const {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            Fail(fmt::format("{0}=\"{1}\" is not a number", name, text));
        }
        return value;
    }

    const ScreenMarkup& markup_;
    pugi::xml_node node_;
};

std::set<std::string_view> With(std::set<std::string_view> extra) {
    extra.insert(kViewAttributes.begin(), kViewAttributes.end());
    return extra;
}

// Builds one screen and is then discarded: pending_ gathers that screen's animations and is not
// cleared, so a second BuildRoot on the same object would attach the first ones again. Scene,
// markup and handlers are held by reference and must outlive the build.
class Builder {
public:
    Builder(Scene& scene, const ScreenMarkup& markup, const ScreenHandlers& handlers, const AssetStore* assets)
        : scene_(scene), markup_(markup), handlers_(handlers), assets_(assets) {}

    GameObject& BuildRoot(Transform* parent) {
        const pugi::xml_node root = markup_.root();
        // Only these four are accepted on the root; view attributes such as size are refused
        // there, since the root gets a Canvas here and no View.
        Attributes attributes(markup_, root, {"name", "reference", "match", "sortOrder"});
        GameObject& object = scene_.CreateGameObject(attributes.Text("name", "Screen"), parent);
        try {
            Canvas& canvas = object.AddComponent<Canvas>();
            canvas.referenceResolution = attributes.Vec2("reference", canvas.referenceResolution);
            canvas.matchWidthOrHeight = attributes.Float("match", canvas.matchWidthOrHeight);
            canvas.sortOrder = attributes.Int("sortOrder", canvas.sortOrder);
            BuildChildren(root, object);
            // Must follow BuildChildren: a target may stand later in the markup than the animation
            // that names it.
            ResolveAnimations(object);
        } catch (...) {
            scene_.DestroyImmediate(object);
            throw;
        }
        return object;
    }

private:
    void BuildChildren(const pugi::xml_node& node, GameObject& parent) {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            BuildElement(child, parent);
        }
    }

    void BuildElement(const pugi::xml_node& node, GameObject& parent) {
        const std::string_view kind = node.name();
        // An animation is no object of its own: it is noted for its parent, so it takes none of
        // the view attributes.
        if (kind == "Animation") {
            BuildAnimation(node, parent);
            return;
        }
        // The chain gives each kind its accepted attributes. A new kind needs a branch here and,
        // for its component, one in the second chain below. Unknown kinds fail before an object is
        // created for them.
        std::set<std::string_view> allowed;
        if (kind == "View") allowed = kViewAttributes;
        else if (kind == "Text") allowed = With({"fontSize", "color", "outline", "outlineWidth", "align", "valign", "letterSpacing", "wrap", "fit", "clip"});
        else if (kind == "Image") allowed = With({"color", "texture"});
        else if (kind == "Button") allowed = With({"onClick", "interactable"});
        else if (kind == "ViewSwitcher") allowed = With({"index"});
        else if (kind == "ProgressBar") allowed = With({"fill", "color", "fillColor"});
        else if (kind == "Slider") allowed = With({"value", "color", "fillColor", "handleColor", "onChange", "interactable"});
        else if (kind == "Particles")
            allowed = With({"count", "lifetime", "speed", "particleSize", "gravity", "color", "endColor", "playOnStart"});
        else
            FailAt(markup_, node, fmt::format("unknown element <{0}>", kind));

        const Attributes a(markup_, node, allowed);
        // Without a name the object is called after its element, so looking for a view named
        // "Text" can return the first unnamed text.
        GameObject& object = scene_.CreateGameObject(a.Text("name", std::string(kind)), &parent.transform());
        View& view = object.AddComponent<View>();
        // Where a component's own value is passed as the fallback, an absent attribute leaves that
        // value as it was.
        view.anchor = a.Vec2("anchor", view.anchor);
        view.pivot = a.Vec2("pivot", view.pivot);
        view.size = a.Vec2("size", view.size);
        view.visible_set(a.Bool("visible", true));
        view.alpha_set(a.Float("alpha", 1.0f));
        view.blocksPointer = a.Bool("block", false);
        const glm::vec2 position = a.Vec2("position", {0.0f, 0.0f});
        object.transform().localPosition_set({position, 0.0f});
        const glm::vec2 scale = a.Vec2("scale", {1.0f, 1.0f});
        object.transform().localScale_set({scale, 1.0f});

        if (kind == "Text") {
            UIText& text = object.AddComponent<UIText>();
            text.text_set(node.text().get());
            text.fontSize = a.Int("fontSize", text.fontSize);
            text.color = a.Color("color", text.color);
            text.outlineColor = a.Color("outline", text.outlineColor);
            // Naming an outline colour is enough to get an outline: the width is then 2 unless
            // outlineWidth says otherwise, and 0 when neither is given.
            text.outlineWidth = a.Float("outlineWidth", a.Has("outline") ? 2.0f : 0.0f);
            text.horizontal = a.Align("align", text.horizontal);
            text.vertical = a.Align("valign", text.vertical);
            text.letterSpacing = a.Float("letterSpacing", text.letterSpacing);
            text.wrap = a.Bool("wrap", text.wrap);
            text.fit = a.Bool("fit", text.fit);
            text.clip = a.Bool("clip", text.clip);
        } else if (kind == "Image") {
            UIImage& image = object.AddComponent<UIImage>();
            image.color = a.Color("color", glm::vec4(1.0f));
            if (a.Has("texture")) {
                image.texture = Picture(a, a.Text("texture"));
            }
        } else if (kind == "Button") {
            UIButton& button = object.AddComponent<UIButton>();
            button.trigger();  // every button carries its event trigger list from the start
            button.interactable = a.Bool("interactable", true);
            if (a.Has("onClick")) {
                Bind(button, a.Text("onClick"), node);
            }
        } else if (kind == "ProgressBar") {
            UIProgressBar& bar = object.AddComponent<UIProgressBar>();
            bar.fill_set(a.Float("fill", bar.fill()));
            bar.color = a.Color("color", bar.color);
            bar.fillColor = a.Color("fillColor", bar.fillColor);
        } else if (kind == "Slider") {
            UISlider& slider = object.AddComponent<UISlider>();
            slider.value_set(a.Float("value", slider.value()));
            slider.color = a.Color("color", slider.color);
            slider.fillColor = a.Color("fillColor", slider.fillColor);
            slider.handleColor = a.Color("handleColor", slider.handleColor);
            slider.interactable = a.Bool("interactable", true);
            if (a.Has("onChange")) {
                // Handler returns an empty function for an unknown name. Testing it here keeps it
                // from being wrapped in a lambda, which would look callable and throw
                // std::bad_function_call when run.
                if (const auto handler = Handler(a.Text("onChange"), node)) {
                    slider.onValueChanged_set([handler](float) { handler(); });
                }
            }
        } else if (kind == "Particles") {
            UIParticleEffect& effect = object.AddComponent<UIParticleEffect>();
            effect.count = a.Int("count", effect.count);
            if (effect.count < 0 || effect.count > kMaxParticlesPerBurst) {
                // Each burst holds all its particles at once; a huge count would exhaust memory.
                a.Fail(fmt::format("count {0} is not 0 .. {1}", effect.count, kMaxParticlesPerBurst));
            }
            effect.lifetime = a.Float("lifetime", effect.lifetime);
            effect.speed = a.Float("speed", effect.speed);
            effect.size = a.Float("particleSize", effect.size);
            effect.gravity = a.Float("gravity", effect.gravity);
            effect.color = a.Color("color", effect.color);
            effect.endColor = a.Color("endColor", effect.endColor);
            effect.playOnStart = a.Bool("playOnStart", effect.playOnStart);
        }
        // A text is a leaf: its words were taken above, and an element inside it, an Animation
        // included, is an error instead of being silently ignored.
        if (kind != "Text") {
            BuildChildren(node, object);
        } else if (const pugi::xml_node inner = node.find_child([](const pugi::xml_node& n) {
                       return n.type() == pugi::node_element;
                   })) {
            FailAt(markup_, inner, fmt::format("<{0}> inside <Text>: a text holds only its words", inner.name()));
        }
        // The index is checked against the number of content views, so the children must be built
        // first. The default is 0, or -1 when there is no content. With three content views -1 to
        // 2 pass and 3 is refused; -1 makes no SwitchTo call.
        if (kind == "ViewSwitcher") {
            ViewSwitcher& switcher = object.AddComponent<ViewSwitcher>();
            const int index = a.Int("index", switcher.contentCount() > 0 ? 0 : -1);
            if (index >= switcher.contentCount() || index < -1) {
                a.Fail(fmt::format("index {0} but {1} content views", index, switcher.contentCount()));
            }
            if (index >= 0) {
                switcher.SwitchTo(index);
            }
        }
        // Applied last, when the children and the switcher are in place. Find still reaches the
        // views of an inactive object.
        if (!a.Bool("active", true)) {
            object.SetActive(false);
        }
    }

    // The name is stored on the button even when no handler has it; the click function is then
    // empty, and Handler has logged the error.
    void Bind(UIButton& button, const std::string& handler, const pugi::xml_node& node) {
        button.handlerName_set(handler);
        button.onClick_set(Handler(handler, node));
    }

    // Turns each way a picture can be lacking into an error at the element's line: no store, a
    // load that throws, or a null result. The exception from the store is caught to add that line
    // to its message.
    std::shared_ptr<const UiTexture> Picture(const Attributes& a, const std::string& name) const {
        if (assets_ == nullptr) {
            a.Fail(fmt::format("texture \"{0}\" but the screen was built without an asset store", name));
        }
        std::shared_ptr<const UiTexture> texture;
        try {
            texture = assets_->Load<UiTexture>(name);
        } catch (const std::exception& error) {
            a.Fail(fmt::format("texture \"{0}\": {1}", name, error.what()));
        }
        if (texture == nullptr) {
            a.Fail(fmt::format("no picture \"{0}\" among the assets", name));
        }
        return texture;
    }

    // The handler of that name, or none (logged).
    std::function<void()> Handler(const std::string& name, const pugi::xml_node& node) const {
        auto found = handlers_.find(name);
        // Unlike a bad attribute, this does not stop the build, so callers must cope with an empty
        // function.
        if (found == handlers_.end()) {
            Log::Error(kTag, "{0}: no handler \"{1}\" on this screen", markup_.Where(node), name);
            return {};
        }
        // Hands out a copy, so changing the map after the build does not reach buttons, sliders or
        // animations already bound.
        return found->second;
    }

    // Reads an animation and its keys into a Pending without touching the scene. Values are
    // checked here, so a bad key fails at its own line; only the target name is left for
    // ResolveAnimations to check.
    void BuildAnimation(const pugi::xml_node& node, GameObject& parent) {
        const Attributes a(markup_, node, {"name", "target", "loop", "autoplay", "onFinished"});
        // The initialisers must follow the member order of Pending: target and name are both
        // strings, loop and autoplay both bool, so a swap would still compile.
        Pending pending{node,
                        &parent,
                        a.Text("target"),
                        a.Text("name"),
                        a.Bool("loop", false),
                        a.Bool("autoplay", false),
                        a.Has("onFinished") ? Handler(a.Text("onFinished"), node) : std::function<void()>(),
                        {}};
        for (const pugi::xml_node& key : node.children()) {
            if (key.type() != pugi::node_element) {
                continue;
            }
            if (std::string_view(key.name()) != "Key") {
                FailAt(markup_, key, fmt::format("unknown element <{0}> in <Animation>", key.name()));
            }
            const Attributes k(markup_, key, {"time", "scale", "alpha", "position", "ease"});
            ViewAnimation::Key frame;
            // A key needs no attributes: time falls back to 0 and the rest to the defaults of Key,
            // so a closing key may give only its time.
            frame.time = k.Float("time", 0.0f);
            frame.scale = k.Vec2("scale", frame.scale);
            frame.alpha = k.Float("alpha", frame.alpha);
            frame.position = k.Vec2("position", frame.position);
            frame.ease = k.Easing("ease", frame.ease);
            pending.keys.push_back(frame);
        }
        pending_.push_back(std::move(pending));
    }

    // Attaches the animations in the order they were read. An empty target means the element the
    // animation was written in; a named one is searched from the screen's root, and the first view
    // of that name wins, so a second view with the same name is not animated. An unknown target
    // throws, and BuildRoot then removes the screen.
    void ResolveAnimations(GameObject& root) {
        for (const Pending& pending : pending_) {
            GameObject* target = pending.parent;
            if (!pending.target.empty()) {
                View* view = ScreenBuilder::Find<View>(root, pending.target);
                if (view == nullptr) {
                    FailAt(markup_, pending.node, fmt::format("no view named \"{0}\" to animate", pending.target));
                }
                target = &view->gameObject();
            }
            ViewAnimation& animation = target->AddComponent<ViewAnimation>();
            animation.id = pending.name;
            animation.loop = pending.loop;
            animation.onFinished_set(pending.onFinished);
            for (const auto& key : pending.keys) {
                animation.AddKey(key);
            }
            animation.autoplay = pending.autoplay;
        }
    }

    // An animation read but not yet attached. The parent is an object already created in the
    // scene; the node is kept so that a missing target can be reported at its line.
    struct Pending {
        pugi::xml_node node;
        GameObject* parent;
        std::string target;
        std::string name;
        bool loop;
        bool autoplay;
        std::function<void()> onFinished;
        std::vector<ViewAnimation::Key> keys;
    };

    Scene& scene_;
    const ScreenMarkup& markup_;
    const ScreenHandlers& handlers_;
    const AssetStore* assets_;
    std::vector<Pending> pending_;
};

}  // namespace

GameObject& ScreenBuilder::Build(Scene& scene, const ScreenMarkup& markup, const ScreenHandlers& handlers,
                                 Transform* parent, const AssetStore* assets) {
    return Builder(scene, markup, handlers, assets).BuildRoot(parent);
}

// Lets the Require template stay in the header without including fmt there.
std::string ScreenBuilder::MissingMessage(const GameObject& root, std::string_view name) {
    return fmt::format("screen '{0}' has no view '{1}' of the kind asked for", root.name(), name);
}

ViewAnimation* ScreenBuilder::FindAnimation(const GameObject& root, std::string_view id) {
    // Depth first without collecting a list, as Find: a score plays its animation on every pass.
    for (const auto& component : root.components()) {
        if (auto* animation = dynamic_cast<ViewAnimation*>(component.get()); animation != nullptr && animation->id == id) {
            return animation;
        }
    }
    for (const Transform* child : root.transform().children()) {
        if (ViewAnimation* found = FindAnimation(child->gameObject(), id)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Engine
