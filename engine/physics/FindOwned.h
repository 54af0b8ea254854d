// Finds which owning pointer of a list holds a given object, for the physics worlds that hand
// out references to what they own. Start with FindOwned.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

/// The entry of `owners` that holds `object`; throws std::invalid_argument(`notOwned`) when
/// none does.
template <class Owned, class Object>
typename std::vector<std::unique_ptr<Owned>>::iterator FindOwned(
    std::vector<std::unique_ptr<Owned>>& owners, const Object& object, const char* notOwned) {
    auto found = std::find_if(owners.begin(), owners.end(),
                              [&](const auto& owned) { return owned.get() == &object; });
    if (found == owners.end()) {
        throw std::invalid_argument(notOwned);
    }
    return found;
}

}  // namespace Engine
