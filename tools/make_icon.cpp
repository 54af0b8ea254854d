// Renders the desktop icon with the game's own renderer: three ring pads with their gaps round
// the pole, one deadly piece, and the red ball dropping through, on the game's sky. Offscreen.
//   make_icon OUT.png [SIZE]        (the icon set: for s in 16 24 32 48 64 128 256 512; do
//                                     make_icon assets/Icons/ringfall-$s.png $s; done)
#include <fmt/format.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/window/GameWindow.h"

namespace {

using namespace Engine;

constexpr int kPads = 3;
constexpr float kPadSpacing = 1.9f;
constexpr float kInner = 0.55f;
constexpr float kOuter = 2.2f;
constexpr float kThickness = 0.45f;
constexpr float kGapDegrees = 60.0f;
// Each angle is the middle of a gap, which reaches kGapDegrees / 2 to either side: 235 leaves 205
// to 265 open.
constexpr float kGapYaw[kPads] = {235.0f, 275.0f, 300.0f};  // the gap of each pad, seen from the camera

const Color kPadColors[kPads] = {Color(0.45f, 0.75f, 0.98f), Color(0.62f, 0.55f, 0.95f), Color(0.92f, 0.5f, 0.78f)};
const Color kDeadly(0.15f, 0.12f, 0.2f);

// Builds one pad as a parent object with ring segments as children, all placed by the parent's
// transform. The segments follow one another round the 300 degrees that the gap leaves, and only
// pad 1 gets a dark segment between its two coloured ones. Index must be below kPads, as it picks
// both the gap and the colour.
void BuildPad(Scene& scene, int index) {
    auto& pad = scene.CreateGameObject(fmt::format("Pad{0}", index));
    pad.transform().position_set({0.0f, -kPadSpacing * static_cast<float>(index), 0.0f});
    // The solid part begins at the far edge of the gap. For pad 1 that is 275 + 30 = 305, and it
    // runs 300 degrees to 605, which is the gap's near edge at 245 one turn on.
    const float start = kGapYaw[index] + kGapDegrees * 0.5f;
    const float span = 360.0f - kGapDegrees;
    // The first segment takes 55 percent of the span, 165 degrees, so on pad 1 this is 305 + 165 =
    // 470.
    const float deadlyStart = start + span * 0.55f;
    auto& safe = scene.CreateGameObject("Safe", &pad.transform());
    safe.AddComponent<MeshRenderer>(Meshes::RingSegment({.innerRadius = kInner, .outerRadius = kOuter,
                                                         .startAngle = start, .spanAngle = span * 0.55f,
                                                         .thickness = kThickness, .facetAngle = 4.0f}),
                                    Material::Lit(kPadColors[index]));
    if (index == 1) {
        auto& deadly = scene.CreateGameObject("Deadly", &pad.transform());
        deadly.AddComponent<MeshRenderer>(Meshes::RingSegment({.innerRadius = kInner, .outerRadius = kOuter,
                                                               .startAngle = deadlyStart, .spanAngle = span * 0.15f,
                                                               .thickness = kThickness, .facetAngle = 4.0f}),
                                          Material::Lit(kDeadly));
    }
    // The last segment starts where the one before it ended and fills what is left, so the shares
    // always add up to the full span. On pad 1 it runs from 515 to 605, 90 degrees; on the others
    // it takes 135 and joins the first segment directly.
    const float restStart = index == 1 ? deadlyStart + span * 0.15f : deadlyStart;
    auto& rest = scene.CreateGameObject("Rest", &pad.transform());
    rest.AddComponent<MeshRenderer>(Meshes::RingSegment({.innerRadius = kInner, .outerRadius = kOuter,
                                                         .startAngle = restStart,
                                                         .spanAngle = start + span - restStart,
                                                         .thickness = kThickness, .facetAngle = 4.0f}),
                                    Material::Lit(kPadColors[index]));
}

// Sets up the window and the whole scene in code, then hands control to the window, whose result
// becomes the exit code of the program. The video driver is set before the runtime and window
// exist, and without overwriting, so a driver already named in the environment wins.
int Render(const std::string& out, int size) {
    // No display is needed: the picture is drawn into an offscreen window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared before the window, so it is destroyed after it.
    Runtime runtime;
    GameWindowSettings display;
    display.screenshot = out;
    display.frames = 2;
    display.window.width = size;
    display.window.height = size;
    display.window.title = "ringfall icon";
    GameWindow window(runtime, display);
    Scene& scene = runtime.scene();

    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.tag_set(Camera::kMainCameraTag);
    cameraObject.transform().position_set({0.0f, 3.6f, -7.4f});
    // The target is the height of the middle pad, -kPadSpacing, which centres the stack of three
    // in the picture.
    cameraObject.transform().LookAt({0.0f, -1.9f, 0.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView_set(52.0f);
    camera.background_set({Color(0.98f, 0.78f, 0.62f), Color(0.55f, 0.42f, 0.72f)});

    auto& sun = scene.CreateGameObject("Sun");
    sun.transform().localEulerAngles_set({55.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.intensity_set(0.75f);
    light.ambient_set(Color(0.45f, 0.42f, 0.5f));

    auto& pole = scene.CreateGameObject("Pole");
    pole.transform().position_set({0.0f, -2.0f, 0.0f});
    // The radius of 0.5 stays just inside the pads' inner radius of 0.55, so pole and pads don't
    // overlap.
    pole.AddComponent<MeshRenderer>(
        Meshes::RingSegment({.innerRadius = 0.0f, .outerRadius = 0.5f, .spanAngle = 360.0f, .thickness = 9.0f}),
        Material::Lit(Color(0.96f, 0.94f, 0.9f)));
    for (int pad = 0; pad < kPads; ++pad) {
        BuildPad(scene, pad);
    }
    auto& ball = scene.CreateGameObject("Ball");
    // The ball sits on the camera's side of the pole. With radius 0.42 it spans 0.98 to 1.82 from
    // the axis, within the ring's 0.55 to 2.2.
    ball.transform().position_set({0.0f, 1.05f, -1.4f});
    ball.AddComponent<MeshRenderer>(Meshes::Sphere(0.42f, 32, 20), Material::Lit(Color(1.0f, 0.35f, 0.25f)));
    return window.Run();
}

}  // namespace

// Returns 2 for a wrong argument count or a size out of range, and 1 for an exception, which
// includes a SIZE that std::stoi can't read as a number.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        fmt::print(stderr, "usage: make_icon OUT.png [SIZE]\n");
        return 2;
    }
    try {
        const int size = argc == 3 ? std::stoi(argv[2]) : 256;
        if (size < 16 || size > 1024) {
            fmt::print(stderr, "make_icon: SIZE wants 16 .. 1024 pixels, got {0}\n", size);
            return 2;
        }
        return Render(argv[1], size);
    } catch (const std::exception& error) {
        fmt::print(stderr, "make_icon: {0}\n", error.what());
        return 1;
    }
}
