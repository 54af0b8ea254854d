// How much of the log a run prints on standard error: warnings and errors unless asked for more
// (--verbose, or RINGFALL_LOG=info) or less (--quiet, or RINGFALL_LOG=error). Start with
// `ChooseLogLevel`.
#pragma once

#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace Main::App::Details {

/// The name of the variable that sets the level when no flag does.
inline constexpr const char* kLogLevelVariable = "RINGFALL_LOG";

struct LogLevelChoice {
    Engine::LogType level = Engine::LogType::Warning;
    /// Set when the variable holds no level name: why it was ignored, for the log.
    std::optional<std::string> refused;
};

/// A flag wins over the variable (`environment` may be null); --verbose and --quiet together
/// are refused by the command line before this.
LogLevelChoice ChooseLogLevel(bool verbose, bool quiet, const char* environment);

}  // namespace Main::App::Details
