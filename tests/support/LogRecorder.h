// Test helper: records every log line while it lives, then restores the previous handler.
//
//   LogRecorder log;
//   DoSomething();
//   EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "clip x not found"));
#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace Testing {

class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<Engine::LogLine> Lines() const;
    /// True if some line of this type has exactly this message.
    bool Contains(Engine::LogType type, std::string_view message) const;
    /// Number of lines of this type.
    std::size_t Count(Engine::LogType type) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Engine::LogLine> lines_;
    Engine::LogHandler previous_;
};

}  // namespace Testing
