/*
 * Feeds scripted input to a debug GUI frame by frame: pointer, buttons and keys keep their state
 * between frames, while text lasts for one.
 */
#include "tests/support/GuiClicker.h"

namespace Testing {

GuiClicker::GuiClicker(const glm::vec2& screenSize) { input_.screenSize = screenSize; }

const Engine::DrawList2D& GuiClicker::Frame(const std::function<void()>& draw) {
    gui_.BeginFrame(input_);
    draw();
    input_.text.clear();
    return gui_.EndFrame();
}

bool GuiClicker::Click(const glm::vec2& pixel, const std::function<bool()>& draw) {
    bool result = false;
    // draw() stands first so the controls are declared in every frame; the other order would skip
    // it once result is true.
    auto run = [&] { Frame([&] { result = draw() || result; }); };
    input_.pointer = pixel;
    // The hover frame comes before the press.
    input_.buttons[0] = false;
    run();
    input_.buttons[0] = true;
    run();
    input_.buttons[0] = false;
    run();
    return result;
}

void GuiClicker::PressKey(Engine::GuiKey key, const std::function<void()>& draw) {
    input_.keys[static_cast<std::size_t>(key)] = true;
    Frame(draw);
    input_.keys[static_cast<std::size_t>(key)] = false;
    Frame(draw);
}

void GuiClicker::Type(const std::string& text, const std::function<void()>& draw) {
    input_.text = text;
    Frame(draw);
}

}  // namespace Testing
