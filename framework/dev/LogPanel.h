// A developer window listing the last 100 log lines, newest first, with an "X" to close it.
// Start with `LogPanel panel(width, height)`: it becomes the logger's handler at once and
// passes every line on to the handler that was there before. `Draw` each debug GUI frame.
// A panel that ends takes its link out of the logger's chain, so panels made and ended with
// every scene load never lengthen it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {
class DebugGui;
}

namespace Quor::Dev {

class LogPanel {
public:
    /// Lines kept.
    static constexpr std::size_t MAX_LOG_COUNT = 100;
    /// Height of the title strip, in layout units.
    static constexpr float HEIGHT_OFFSET = 30.0f;

    LogPanel(float width, float height);
    /// Takes the panel's link out of the chain of panel links that the logger's handler starts
    /// with. Behind a handler of another kind it stays, only forwarding from then on.
    ~LogPanel();
    LogPanel(const LogPanel&) = delete;
    LogPanel& operator=(const LogPanel&) = delete;

    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    bool visible() const { return visible_; }

    /// The handler entry: forwards to the previous handler, then keeps the line.
    void LogFormat(const Engine::LogLine& line);
    /// Lines kept, oldest first.
    std::vector<std::string> logs() const;
    /// The kept lines from newest to oldest, each followed by a line break.
    std::string logForDisplay() const;

    /// Draws the panel on `gui` when visible.
    void Draw(Engine::DebugGui& gui);

    /// Panel links at the head of the logger's handler chain (0 when the handler is another).
    static std::size_t LinksInChain();

private:
    struct Shared;
    struct Link;
    std::shared_ptr<Shared> shared_;
    bool visible_ = false;
    float width_;
    float height_;
};

}  // namespace Quor::Dev
