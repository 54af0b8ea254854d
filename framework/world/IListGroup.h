// A plain set of behaviours that can be walked (`for (BaseBehaviour* b : group)`) and asked for
// the member nearest to a point. Made by IWorldService::CreateListGroup.
#pragma once

#include <glm/vec3.hpp>

#include <unordered_map>
#include <vector>

#include "framework/world/Guid.h"
#include "framework/world/IGroup.h"

namespace Quor::World {

class IListGroup : public virtual IGroup {
public:
    using Members = std::unordered_map<Guid, BaseBehaviour*, GuidHash>;

    /// Walks the members, in no particular order, yielding `BaseBehaviour*`.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = BaseBehaviour*;
        using difference_type = std::ptrdiff_t;
        using pointer = BaseBehaviour* const*;
        using reference = BaseBehaviour* const&;

        Iterator() = default;
        explicit Iterator(Members::const_iterator at) : at_(at) {}
        reference operator*() const { return at_->second; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        Members::const_iterator at_;
    };

    Iterator begin() const { return Iterator(members().begin()); }
    Iterator end() const { return Iterator(members().end()); }

    /// Fills two new arrays of equal length, one entry per member in walking order: `bhvs` the
    /// members and `points` their world positions.
    virtual void Select(std::vector<glm::vec3>& points, std::vector<BaseBehaviour*>& bhvs) const = 0;

protected:
    /// The members by id; what the walk goes over.
    virtual const Members& members() const = 0;
};

}  // namespace Quor::World
