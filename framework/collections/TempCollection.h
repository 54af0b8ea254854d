// One place to borrow temporary collections: lists, sets, or a list seen as `ITempCollection`.
// Start with `TempCollection::GetList<T>()`; every result is a handle that gives it back.
//
//   auto weights = TempCollection::GetList<float>();
//   auto seen = TempCollection::GetSet(ids);   // element type taken from the sequence
#pragma once

#include <cstddef>
#include <ranges>

#include "framework/collections/ITempCollection.h"
#include "framework/collections/TempHashSet.h"
#include "framework/collections/TempList.h"
#include "framework/collections/TempPtr.h"

namespace Quor::Collections {

struct TempCollection {
    template <class T>
    static TempPtr<TempList<T>> GetList() {
        return TempList<T>::GetList();
    }
    template <std::ranges::input_range Sequence>
    static auto GetList(Sequence&& e) {
        return TempList<std::ranges::range_value_t<Sequence>>::GetList(e);
    }
    template <class T>
    static TempPtr<TempList<T>> GetList(std::size_t count) {
        return TempList<T>::GetList(count);
    }

    template <class T>
    static TempPtr<TempHashSet<T>> GetSet() {
        return TempHashSet<T>::GetSet();
    }
    template <std::ranges::input_range Sequence>
    static auto GetSet(Sequence&& e) {
        return TempHashSet<std::ranges::range_value_t<Sequence>>::GetSet(e);
    }

    /// A temporary list behind the collection interface.
    template <class T>
    static TempPtr<ITempCollection<T>> GetCollection() {
        return GetList<T>();
    }
    template <std::ranges::input_range Sequence>
    static auto GetCollection(Sequence&& e) {
        return TempPtr<ITempCollection<std::ranges::range_value_t<Sequence>>>(GetList(e));
    }
};

}  // namespace Quor::Collections
