// The handle of a borrowed temporary collection: letting it go disposes the collection, which
// clears it and returns it to its pool. Start with `TempList<T>::GetList()`.
//
//   {
//       TempPtr<TempList<Hit>> hits = TempList<Hit>::GetList();
//       hits->Add(hit);
//   }                 // back in the pool here; `hits.reset()` gives it back earlier
#pragma once

#include <concepts>
#include <memory>

namespace Quor::Collections {

/// Grants the disposer alone access to a collection's private `Dispose`.
struct TempAccess {
    template <class C>
    static void Dispose(C* collection) {
        collection->Dispose();
    }
};

template <class C>
struct TempDisposer {
    TempDisposer() = default;
    /// Lets a handle of a list become a handle of the collection interface.
    template <class D>
        requires std::convertible_to<D*, C*>
    TempDisposer(const TempDisposer<D>& /*other*/) {}

    void operator()(C* collection) const { TempAccess::Dispose(collection); }
};

template <class C>
using TempPtr = std::unique_ptr<C, TempDisposer<C>>;

}  // namespace Quor::Collections
