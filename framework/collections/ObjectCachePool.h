// A thread-safe pool of reusable objects kept as a last-in first-out stack of idle ones.
// Start with `GetInstance` and `Release`; the pool owns idle objects, the borrower owns the rest.
//
//   ObjectCachePool<Hit> pool(64, {}, [](Hit& hit) { hit = {}; });   // reset as objects come back
//   auto hit = pool.GetInstance();
//   pool.Release(std::move(hit));   // false (and destroyed) when 64 are already idle
//
// The idle stack is guarded by a lock; the reset action runs outside it. Releasing the same
// object twice is not detected.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/collections/ICachePool.h"

namespace Quor::Collections {

template <class T>
class ObjectCachePool : public ICachePool<T> {
public:
    using Constructor = std::function<std::unique_ptr<T>()>;
    using ResetAction = std::function<void(T&)>;

    /// The most idle objects kept when `cacheSize` is zero or negative.
    static constexpr int DefaultCacheSize = 1024;

    /// `cacheSize` <= 0 keeps up to 1024 idle objects. An empty `constructorDelegate` makes
    /// objects with T's parameterless constructor (std::invalid_argument if T has none). `resetObjectDelegate`, if given, makes an
    /// object reusable: as it leaves the pool when `resetOnGet`, otherwise as it comes back.
    explicit ObjectCachePool(int cacheSize, Constructor constructorDelegate = {},
                             ResetAction resetObjectDelegate = {}, bool resetOnGet = false)
        : cacheSize_(cacheSize),
          constructorDelegate_(constructorDelegate ? std::move(constructorDelegate) : DefaultConstructor()),
          resetObjectDelegate_(std::move(resetObjectDelegate)),
          resetOnGet_(resetOnGet) {
        if (cacheSize > 0) {
            inactive_.reserve(static_cast<std::size_t>(cacheSize));
        }
    }

    ObjectCachePool(const ObjectCachePool&) = delete;
    ObjectCachePool& operator=(const ObjectCachePool&) = delete;

    /// An idle object (reset first when `ResetOnGet`), or a new, unreset one.
    std::unique_ptr<T> GetInstance() override {
        std::unique_ptr<T> obj;
        if (TryGetInstance(obj)) {
            return obj;
        }
        return constructorDelegate_();
    }

    /// An idle object and true, or null and false; never constructs.
    bool TryGetInstance(std::unique_ptr<T>& result) {
        {
            std::lock_guard lock(mutex_);
            if (inactive_.empty()) {
                result = nullptr;
                return false;
            }
            result = std::move(inactive_.back());
            inactive_.pop_back();
        }
        if (resetOnGet_ && resetObjectDelegate_) {
            resetObjectDelegate_(*result);
        }
        return true;
    }

    /// Keeps `obj` as idle (reset first unless `ResetOnGet`); false when the pool already holds
    /// `CacheSize` idle objects, in which case `obj` is destroyed unreset. Throws
    /// std::invalid_argument("obj") for null.
    bool Release(std::unique_ptr<T> obj) override {
        if (!obj) {
            throw std::invalid_argument("obj");
        }
        const std::size_t limit = Limit();
        if (!resetOnGet_ && resetObjectDelegate_ && InactiveCount() < limit) {
            resetObjectDelegate_(*obj);
        }
        std::lock_guard lock(mutex_);
        if (inactive_.size() >= limit) {
            return false;
        }
        inactive_.push_back(std::move(obj));
        return true;
    }

    /// True if `obj` is one of the idle objects.
    bool IsTreatedAsInactive(const T* obj) const {
        std::lock_guard lock(mutex_);
        return std::any_of(inactive_.begin(), inactive_.end(), [obj](const auto& idle) { return idle.get() == obj; });
    }

    /// The most idle objects kept; zero or negative means 1024.
    int CacheSize() const { return cacheSize_; }
    void CacheSize_set(int value) { cacheSize_ = value; }
    bool ResetOnGet() const { return resetOnGet_; }
    void ResetOnGet_set(bool value) { resetOnGet_ = value; }
    /// Number of idle objects.
    std::size_t InactiveCount() const {
        std::lock_guard lock(mutex_);
        return inactive_.size();
    }

private:
    static Constructor DefaultConstructor() {
        if constexpr (std::is_default_constructible_v<T>) {
            return [] { return std::make_unique<T>(); };
        } else {
            throw std::invalid_argument("constructorDelegate");
        }
    }

    std::size_t Limit() const {
        const int size = cacheSize_;
        return static_cast<std::size_t>(size > 0 ? size : DefaultCacheSize);
    }

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<T>> inactive_;
    std::atomic<int> cacheSize_;
    Constructor constructorDelegate_;
    ResetAction resetObjectDelegate_;
    std::atomic<bool> resetOnGet_;
};

}  // namespace Quor::Collections
