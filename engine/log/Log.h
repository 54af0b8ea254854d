// The application-wide logger: information, warning and error lines, each with an optional tag.
// Start with `Log::Info/Warning/Error`; `Log::SetHandler` replaces where lines go (the default
// handler writes them to standard error). Safe to call from any thread.
//
//   Engine::Log::Warning("AudioService", "clip {0} not found", name);   // tagged, formatted
//   Engine::Log::Info("started");                                      // untagged, plain
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Info, Warning, Error };

/// One line as it reaches the handler.
struct LogLine {
    LogType type = LogType::Info;
    std::string tag;  ///< empty when the line has no tag
    std::string message;
};

using LogHandler = std::function<void(const LogLine&)>;

class Log {
public:
    /// Plain line, no tag.
    static void Info(std::string_view message) { Write(LogType::Info, {}, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, {}, message); }
    static void Error(std::string_view message) { Write(LogType::Error, {}, message); }

    /// Tagged line; `format` takes `{0}`-style positional arguments.
    template <class... Args>
    static void Info(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Info, tag, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Warning, tag, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Error, tag, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Sends one line to the current handler.
    static void Write(LogType type, std::string_view tag, std::string_view message);

    /// Replaces the handler and returns the previous one; an empty handler restores the default.
    static LogHandler SetHandler(LogHandler handler);
    /// The handler lines go to now.
    static LogHandler handler();

    /// The default handler: "[warning] tag: message" on standard error, for lines at or above
    /// `standardErrorLevel()`.
    static void WriteToStandardError(const LogLine& line);

    /// The least severe line the default handler prints (Info by default; a player's run asks
    /// for Warning, --verbose for Info, --quiet for Error). Other handlers still see every line.
    static void standardErrorLevel_set(LogType level);
    static LogType standardErrorLevel();
};

/// Text of a log type as the default handler prints it ("info", "warning", "error").
std::string_view ToString(LogType type);

}  // namespace Engine
