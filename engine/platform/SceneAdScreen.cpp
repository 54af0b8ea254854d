#include "engine/platform/SceneAdScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"

namespace Engine {
namespace {

glm::vec4 Rgba(const Color& color) { return {color.r, color.g, color.b, color.a}; }

// A view under `parent` whose centre (or left end, for `pivot` 0) stands at `anchor`; a zero
// size stretches over the parent.
View& AddView(Scene& scene, GameObject& parent, const char* name, glm::vec2 anchor,
              glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject& object = scene.CreateGameObject(name, &parent.transform());
    View& view = object.AddComponent<View>();
    view.anchor = anchor;
    view.pivot = pivot;
    view.size = size;
    return view;
}

// `height` is the vertical anchor as a fraction of the parent, not a size. The row's own height
// follows the font: size 56 gives 89.6 units.
UIText& AddText(Scene& scene, GameObject& parent, const char* name, float height, int fontSize,
                glm::vec4 color) {
    View& view = AddView(scene, parent, name, {0.5f, height}, {680.0f, fontSize * 1.6f});
    UIText& text = view.gameObject().AddComponent<UIText>();
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

// Rounds up so that 0 appears only when the time has run out: 4.2 shows 5, 0.1 shows 1, and
// negative times show 0.
int WholeSeconds(float seconds) { return static_cast<int>(std::ceil(std::max(seconds, 0.0f))); }

}  // namespace

// The object is kept across scene loads, so no scene change would remove it after its owner is
// gone.
SceneAdScreen::~SceneAdScreen() { Hide(); }

// Returns false when no engine is running; Update then does nothing and tries again on its next
// call.
bool SceneAdScreen::Build() {
    if (!Runtime::HasCurrent()) {
        return false;
    }
    Scene& scene = Runtime::Current().scene();
    GameObject& screen = scene.CreateGameObject("_AdScreen");
    scene.DontDestroyOnLoad(screen);
    Canvas& canvas = screen.AddComponent<Canvas>();
    canvas.sortOrder = kSortOrder;

    // The cover stretches over the canvas, which takes the screen's size every frame.
    View& cover = AddView(scene, screen, "Cover", {0.5f, 0.5f}, {0.0f, 0.0f});
    cover.gameObject().AddComponent<UIImage>().color = Rgba(kCover);
    GameObject& content = cover.gameObject();
    // The anchors 0.62, 0.53, 0.46 and 0.39 stack title, countdown, track and hint from top to
    // bottom. The title is set once, here; Update leaves it alone.
    UIText& title = AddText(scene, content, "Title", 0.62f, 56, {1.0f, 1.0f, 1.0f, 1.0f});
    title.text_set("Rewarded video");
    UIText& countdown = AddText(scene, content, "Countdown", 0.53f, 40, {0.8f, 0.82f, 0.9f, 1.0f});
    View& track = AddView(scene, content, "Track", {0.5f, 0.46f}, {kBarWidth, 18.0f});
    track.gameObject().AddComponent<UIImage>().color = Rgba(kPanel);
    // Anchor and pivot both sit at the left end, so a narrower bar keeps its left edge on the
    // track's and shrinks from the right.
    View& bar = AddView(scene, track.gameObject(), "Bar", {0.0f, 0.5f}, {kBarWidth, 18.0f},
                        {0.0f, 0.5f});
    UIImage& barImage = bar.gameObject().AddComponent<UIImage>();
    UIText& hint = AddText(scene, content, "Hint", 0.39f, 34, {0.8f, 0.82f, 0.9f, 1.0f});

    // Update takes a set screen_ to mean that the tree is built, so the references are stored
    // together once every part exists.
    screen_ = screen;
    title_ = title;
    countdown_ = countdown;
    hint_ = hint;
    bar_ = bar;
    barImage_ = barImage;
    return true;
}

void SceneAdScreen::Update(std::string_view, float secondsLeft, bool canSkip) {
    if (!screen_ && !Build()) {
        return;
    }
    float elapsed = DesktopAdsSdk::kVideoSeconds - secondsLeft;
    if (UIText* countdown = countdown_.get()) {
        countdown->text_set(fmt::format("Ends in {0} s", WholeSeconds(secondsLeft)));
    }
    if (UIText* hint = hint_.get()) {
        hint->text_set(canSkip ? std::string("Skip: Esc, Space or controller A")
                               : fmt::format("Skip in {0} s",
                                             WholeSeconds(DesktopAdsSdk::kSkippableAfterSeconds -
                                                          elapsed)));
    }
    if (View* bar = bar_.get()) {
        float fraction = std::clamp(secondsLeft / DesktopAdsSdk::kVideoSeconds, 0.0f, 1.0f);
        // Never zero wide: a zero size would stretch the bar over its track.
        bar->size.x = std::max(kBarWidth * fraction, 0.5f);
    }
    if (UIImage* image = barImage_.get()) {
        image->color = Rgba(canSkip ? kSkipBar : kWaitBar);
    }
}

void SceneAdScreen::Hide() {
    if (GameObject* screen = screen_.get()) {
        screen->scene().Destroy(*screen);
    }
    // Cleared at once although the object lives until the end of the frame, so the screen counts
    // as down immediately and an Update in the same frame builds a new one.
    screen_.reset();
}

Canvas* SceneAdScreen::canvas() const {
    GameObject* screen = screen_.get();
    return screen != nullptr ? screen->GetComponent<Canvas>() : nullptr;
}

namespace {
// Gives an empty view when the text component no longer exists.
std::string_view TextOf(const WeakRef<UIText>& text) {
    return text ? std::string_view(text->text()) : std::string_view();
}
}  // namespace

// screen_ is tested first because Hide leaves the text references set, and their objects may last
// until the frame ends.
std::string_view SceneAdScreen::title() const { return screen_ ? TextOf(title_) : ""; }
std::string_view SceneAdScreen::countdown() const { return screen_ ? TextOf(countdown_) : ""; }
std::string_view SceneAdScreen::hint() const { return screen_ ? TextOf(hint_) : ""; }

}  // namespace Engine
