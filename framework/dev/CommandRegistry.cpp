/*
 * Keeps the recorded methods in one list behind a mutex. Callers of Methods() get a copy whose
 * shared pointers stay valid after Clear().
 */
#include "framework/dev/CommandRegistry.h"

#include <mutex>

namespace Quor::Dev {

namespace {

struct Store {
    std::mutex mutex;
    std::vector<std::shared_ptr<const CommandMethodInfo>> methods;
};

Store& TheStore() {
    // Built on first use, so registration during another file's static initialisation already
    // finds it.
    static Store store;
    return store;
}

}  // namespace

void CommandRegistry::Add(CommandMethodInfo info) {
    std::lock_guard lock(TheStore().mutex);
    TheStore().methods.push_back(std::make_shared<const CommandMethodInfo>(std::move(info)));
}

std::vector<std::shared_ptr<const CommandMethodInfo>> CommandRegistry::Methods() {
    std::lock_guard lock(TheStore().mutex);
    return TheStore().methods;
}

void CommandRegistry::Clear() {
    std::lock_guard lock(TheStore().mutex);
    TheStore().methods.clear();
}

}  // namespace Quor::Dev
