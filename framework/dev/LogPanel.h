// A developer window listing the last 100 log lines, newest first, with an "X" to close it.
// Start with `LogPanel panel(width, height)`: it becomes the logger's handler at once and
// passes every line on to the handler that was there before. `Draw` each debug GUI frame.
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
    /// The logger keeps our handler (others may have wrapped it since); from now on it only
    /// forwards to the handler it replaced.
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

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    bool visible_ = false;
    float width_;
    float height_;
};

}  // namespace Quor::Dev
