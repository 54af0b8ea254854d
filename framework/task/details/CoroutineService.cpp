/*
 * Forwards routine calls to the shared `CoroutineHelper`, which the constructor sets up and each
 * call looks up afresh, so no pointer to it is kept here.
 */
#include "framework/task/details/CoroutineService.h"

#include <stdexcept>

#include "framework/task/CoroutineHelper.h"

namespace Quor::Task::Details {

namespace {
// Throws rather than returning null, so stopping a routine also throws std::logic_error once the
// host is gone.
CoroutineHelper& Host() {
    CoroutineHelper* host = CoroutineHelper::Self();
    if (host == nullptr) {
        throw std::logic_error("the routine host is gone: the application is quitting");
    }
    return *host;
}
}  // namespace

CoroutineService::CoroutineService() { CoroutineHelper::InitInstance(); }

Engine::RoutineHandle CoroutineService::Start(Engine::Routine routine) {
    // Checked before the host lookup, so an empty routine gives std::invalid_argument even without
    // a host.
    if (!routine) {
        throw std::invalid_argument("routine");
    }
    return Host().StartRoutine(std::move(routine));
}

void CoroutineService::Stop(const Engine::RoutineHandle& routine) { Host().StopRoutine(routine); }

void CoroutineService::StopAll() { Host().StopAllRoutines(); }

}  // namespace Quor::Task::Details
