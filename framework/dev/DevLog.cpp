#include "framework/dev/DevLog.h"

#include "engine/log/Log.h"

namespace Quor::Dev {

// The text is kept as the tools that grep for it expect it.
void DevLog::NotImplemented() { Engine::Log::Warning("NotInplemented"); }

}  // namespace Quor::Dev
