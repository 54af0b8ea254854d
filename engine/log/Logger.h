// The application-wide logger as an object, for code that receives its collaborators from a
// container instead of calling `Log` directly. Start with `Logger::Default()`; every line goes
// to `Log`, and so to its current handler.
#pragma once

#include <string_view>

#include "engine/log/Log.h"

namespace Engine {

class Logger {
public:
    /// The one logger of the process.
    static Logger& Default() {
        static Logger logger;
        return logger;
    }

    void Info(std::string_view tag, std::string_view message) const { Log::Write(LogType::Info, tag, message); }
    void Warning(std::string_view tag, std::string_view message) const { Log::Write(LogType::Warning, tag, message); }
    void Error(std::string_view tag, std::string_view message) const { Log::Write(LogType::Error, tag, message); }
};

}  // namespace Engine
