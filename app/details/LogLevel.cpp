#include "app/details/LogLevel.h"

#include <fmt/format.h>

#include <string_view>

namespace Main::App::Details {

LogLevelChoice ChooseLogLevel(bool verbose, bool quiet, const char* environment) {
    if (verbose) {
        return {Engine::LogType::Info, {}};
    }
    if (quiet) {
        return {Engine::LogType::Error, {}};
    }
    if (environment == nullptr || *environment == '\0') {
        return {};
    }
    for (Engine::LogType level : {Engine::LogType::Info, Engine::LogType::Warning, Engine::LogType::Error}) {
        if (Engine::ToString(level) == std::string_view(environment)) {
            return {level, {}};
        }
    }
    return {Engine::LogType::Warning,
            fmt::format("{0}={1} is not info, warning or error; warnings and errors are printed", kLogLevelVariable,
                        environment)};
}

}  // namespace Main::App::Details
