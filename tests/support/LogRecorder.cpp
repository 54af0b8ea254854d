/*
 * Swaps in a log handler that stores each line under a mutex, so lines may arrive from other
 * threads while a test reads. The lines are not passed on to the previous handler.
 */
#include "tests/support/LogRecorder.h"

#include <algorithm>

namespace Testing {

LogRecorder::LogRecorder() {
    // The handler captures this, so it must be uninstalled before the recorder dies; nested
    // recorders must end in reverse order.
    previous_ = Engine::Log::SetHandler([this](const Engine::LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogRecorder::~LogRecorder() { Engine::Log::SetHandler(std::move(previous_)); }

std::vector<Engine::LogLine> LogRecorder::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogRecorder::Contains(Engine::LogType type, std::string_view message) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Engine::LogLine& line) {
        return line.type == type && line.message == message;
    });
}

std::size_t LogRecorder::Count(Engine::LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const Engine::LogLine& line) { return line.type == type; }));
}

void LogRecorder::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace Testing
