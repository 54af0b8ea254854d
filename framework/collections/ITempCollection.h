// A borrowed temporary collection of T seen through its common operations.
// Start with `TempCollection::GetCollection<T>()`; the handle (`TempPtr`) gives it back.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "framework/collections/TempPtr.h"

namespace Quor::Collections {

template <class T>
class ITempCollection {
public:
    virtual ~ITempCollection() = default;

    virtual void Add(const T& item) = 0;
    /// Removes one `item`; false if there was none.
    virtual bool Remove(const T& item) = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual std::size_t Count() const = 0;
    virtual void Clear() = 0;
    /// Copies the items to the front of `destination`; std::length_error if it is too short.
    virtual void CopyTo(std::span<T> destination) const = 0;
    /// Calls `visit` with every item, in the collection's order.
    virtual void ForEach(const std::function<void(const T&)>& visit) const = 0;

private:
    friend struct TempAccess;
    /// Clears the collection and returns it to its pool; only its handle calls this.
    virtual void Dispose() = 0;
};

}  // namespace Quor::Collections
