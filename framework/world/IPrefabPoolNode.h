// What an item of a MultiPrefabPool offers: the template name it was made from and a reset that
// runs each time it is handed out.
#pragma once

#include <string>

namespace Quor::Injection {

class IPrefabPoolNode {
public:
    virtual ~IPrefabPoolNode() = default;
    /// Name of the template the item was made from.
    virtual const std::string& prefab() const = 0;
    virtual void prefab_set(const std::string& value) = 0;
    /// Called each time the item is handed out.
    virtual void Reinitialize() = 0;
};

}  // namespace Quor::Injection
