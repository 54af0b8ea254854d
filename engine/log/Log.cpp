#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

// The handler runs outside the lock, so a handler may itself log or replace the handler.
struct HandlerSlot {
    std::mutex mutex;
    LogHandler handler = &Log::WriteToStandardError;
};

HandlerSlot& Slot() {
    // Built on first use, so logging works even from another file's static initialisation.
    static HandlerSlot slot;
    return slot;
}

std::atomic<LogType> leastPrinted{LogType::Info};

}  // namespace

std::string_view ToString(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogType type, std::string_view tag, std::string_view message) {
    LogHandler handler;
    {
        std::lock_guard lock(Slot().mutex);
        handler = Slot().handler;
    }
    handler(LogLine{type, std::string(tag), std::string(message)});
}

LogHandler Log::SetHandler(LogHandler handler) {
    std::lock_guard lock(Slot().mutex);
    LogHandler previous = std::move(Slot().handler);
    // An empty function is never stored, because Write calls its copy without checking it.
    Slot().handler = handler ? std::move(handler) : LogHandler(&Log::WriteToStandardError);
    return previous;
}

LogHandler Log::handler() {
    std::lock_guard lock(Slot().mutex);
    return Slot().handler;
}

void Log::standardErrorLevel_set(LogType level) { leastPrinted = level; }

LogType Log::standardErrorLevel() { return leastPrinted; }

void Log::WriteToStandardError(const LogLine& line) {
    if (line.type < leastPrinted.load()) {
        return;
    }
    if (line.tag.empty()) {
        std::fprintf(stderr, "[%s] %s\n", ToString(line.type).data(), line.message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s: %s\n", ToString(line.type).data(), line.tag.c_str(),
                     line.message.c_str());
    }
}

}  // namespace Engine
