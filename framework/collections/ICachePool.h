// A pool of reusable objects: take one with `GetInstance`, give it back with `Release`.
// Start with `ObjectCachePool`, the implementation.
#pragma once

#include <memory>

namespace Quor::Collections {

template <class T>
class ICachePool {
public:
    virtual ~ICachePool() = default;

    /// An idle object, or a new one when none is idle.
    virtual std::unique_ptr<T> GetInstance() = 0;
    /// Takes `obj` back; false when the pool is full and `obj` was destroyed instead.
    virtual bool Release(std::unique_ptr<T> obj) = 0;
};

}  // namespace Quor::Collections
