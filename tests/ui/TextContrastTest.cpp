// Offscreen: every text a player is meant to read on the title, in play, in a fever and on the
// result screen stands out from what is drawn around its glyphs by at least 4.5:1 (the contrast
// of relative luminances). Each frame is drawn twice with the clock held, the second time with
// every text's fill turned magenta: the pixels that turned magenta are the glyphs, the ones
// just around them are what the text is read against (its outline, its plate, or the scene).
// Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/details/AppHost.h"
#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenPointer.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/MissingOnThisMachine.h"
#include "tests/support/game/ScreenTour.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kLeast = 4.5f;
/// The scene's canvas of floating texts (the game's hierarchy folder of that name).
constexpr const char* kFloatingTexts = "Canvas";

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const glm::vec3& rgb) {
    return 0.2126f * Linear(rgb.r) + 0.7152f * Linear(rgb.g) + 0.0722f * Linear(rgb.b);
}

float Contrast(const glm::vec3& a, const glm::vec3& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec3 Pixel(const Engine::Image& image, int x, int y) {
    const auto p = image.pixel(x, y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// The texts a player reads now: those of the topmost canvases down to the first one a shade
// covers whole (a dialog's shade dims what lies below on purpose).
std::vector<Engine::DrawnText> ReadableTexts(Engine::Scene& scene) {
    std::vector<Engine::DrawnText> texts;
    for (Engine::Canvas* canvas : Engine::ScreenPointer::Canvases(scene)) {
        for (const Engine::DrawnText& drawn : canvas->DrawnTexts(Engine::GlyphAtlas::Default())) {
            // A floating text ("+9", "x5") counts while it stands whole: fading out, it is
            // leaving, and it fades whole, outline and all.
            const float least = canvas->gameObject().name() == kFloatingTexts ? 0.99f : 0.3f;
            if (drawn.ink.size.x > 0.0f && drawn.text->color.a >= least) {
                texts.push_back(drawn);
            }
        }
        bool shaded = false;
        for (const auto* view : canvas->gameObject().GetComponentsInChildren<Engine::View>()) {
            shaded = shaded || (view->blocksPointer && view->visible() && view->size == glm::vec2(0.0f));
        }
        if (shaded) {
            break;
        }
    }
    return texts;
}

struct Measured {
    std::string text;
    float contrast = 0.0f;  ///< what nine in ten pixels around the glyphs reach at least
    int glyphPixels = 0;
};

// Every readable text of the moment the tour stands at, drawn twice with the clock held.
std::vector<Measured> MeasureNow(Testing::ScreenTour& tour) {
    Engine::Runtime& runtime = tour.host().runtime();
    runtime.time().Pause();
    // The screens' own animations run on with the clock held: a score's pop settles first, so
    // both frames draw every text in the same place.
    tour.Run(0.3f);
    const std::vector<Engine::DrawnText> texts = ReadableTexts(runtime.scene());
    const Engine::Image plain = tour.Capture();
    std::vector<glm::vec4> colours;
    for (const Engine::DrawnText& drawn : texts) {
        colours.push_back(drawn.text->color);
    }
    // Set after every update of the frame (floating texts set their colour each frame).
    const Engine::FrameHook mark(runtime, Engine::FramePhase::BeforeGui, [&] {
        for (const Engine::DrawnText& drawn : texts) {
            auto* text = const_cast<Engine::UIText*>(drawn.text);
            text->color = glm::vec4(1.0f, 0.0f, 1.0f, text->color.a);
        }
    });
    const Engine::Image marked = tour.Capture();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const_cast<Engine::UIText*>(texts[i].text)->color = colours[i];
    }
    runtime.time().Resume();

    std::vector<Measured> measured;
    const int width = plain.width();
    const int height = plain.height();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Engine::Box2D& ink = texts[i].ink;
        const int x0 = std::max(0, static_cast<int>(ink.min.x) - 4);
        const int y0 = std::max(0, static_cast<int>(ink.min.y) - 4);
        const int x1 = std::min(width - 1, static_cast<int>(ink.min.x + ink.size.x) + 4);
        const int y1 = std::min(height - 1, static_cast<int>(ink.min.y + ink.size.y) + 4);
        // Magenta where the plain frame had none: the scene behind may move between the two
        // frames (a fever's flicker), but it has no magenta of its own to show.
        const auto magenta = [](const glm::vec3& p) { return p.g + 0.25f < p.r && p.g + 0.25f < p.b; };
        const auto glyph = [&](int x, int y) { return magenta(Pixel(marked, x, y)) && !magenta(Pixel(plain, x, y)); };
        // Distance 1 or 2 from a glyph pixel, itself untouched by the fill: what the glyphs meet.
        const auto around = [&](int x, int y) {
            if (glyph(x, y)) return false;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= x0 && nx <= x1 && ny >= y0 && ny <= y1 && glyph(nx, ny)) return true;
                }
            }
            return false;
        };
        Measured m;
        m.text = texts[i].text->text();
        const glm::vec4 own = colours[i];
        std::vector<float> contrasts;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (glyph(x, y)) {
                    ++m.glyphPixels;
                } else if (around(x, y)) {
                    const glm::vec3 behind = Pixel(plain, x, y);
                    // The text's own colour as it lands here, its transparency over what is behind.
                    const glm::vec3 drawn = glm::mix(behind, glm::vec3(own), own.a);
                    contrasts.push_back(Contrast(drawn, behind));
                }
            }
        }
        if (contrasts.empty()) {
            m.contrast = 0.0f;  // not found on screen: not readable either
            measured.push_back(m);
            continue;
        }
        std::sort(contrasts.begin(), contrasts.end());
        m.contrast = contrasts[contrasts.size() / 10];
        measured.push_back(m);
    }
    return measured;
}

void ExpectReadable(Testing::ScreenTour& tour, const std::string& moment, int atLeast) {
    const std::vector<Measured> measured = MeasureNow(tour);
    int checked = 0;
    for (const Measured& m : measured) {
        if (m.glyphPixels < 30 && m.contrast > 0.0f) {
            continue;  // a sliver still entering or leaving
        }
        ++checked;
        EXPECT_GE(m.contrast, kLeast) << moment << ": '" << m.text << "' reads at " << m.contrast << ":1";
    }
    EXPECT_GE(checked, atLeast) << moment << ": too few texts measured";
}

TEST(TextContrastTest, EveryTextReadsAgainstWhatIsBehindItOnTheTitleInPlayInAFeverAndAfterADeath) {
    Testing::TempDir data;
    std::unique_ptr<Testing::ScreenTour> tour;
    try {
        tour = std::make_unique<Testing::ScreenTour>(glm::ivec2{720, 1280}, data.path(), Testing::AssetFolder::Shipped());
    } catch (const Engine::WindowError& error) {
        SKIP_WHEN_MISSING("no OpenGL 3.3 context on this machine: " << error.what());
    }
    tour->Title();
    ExpectReadable(*tour, "title", 3);  // the title, its tagline and the hint
    ASSERT_TRUE(tour->PlayToStreak(3));
    ExpectReadable(*tour, "play", 6);  // the HUD and the floating scores
    ASSERT_TRUE(tour->PlayToFever());
    tour->Run(0.2f);
    ExpectReadable(*tour, "fever", 6);
    ASSERT_TRUE(tour->DieAndShowResult());
    ExpectReadable(*tour, "result", 4);
}

}  // namespace
