// Builds a record from a `StreamReader`, field by declared field, as `WriteStreamer` wrote it.
// Start with `ReadStreamer<Record>(reader).To()`.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "framework/base/Fields.h"
#include "framework/base/StreamReader.h"
#include "framework/base/details/StreamList.h"

namespace Quor::Base {

template <class T>
class ReadStreamer {
public:
    explicit ReadStreamer(StreamReader& reader) : from_(reader) {}

    /// A new record whose fields are read in declaration order; a list field reads its count
    /// byte, then that many elements. Read errors of the stream propagate.
    T To() {
        T result{};
        ForEachField(result, [this](std::string_view, auto& value) {
            using V = std::remove_cvref_t<decltype(value)>;
            if constexpr (Details::IsStreamList<V>) {
                const auto count = from_.Read<std::uint8_t>();
                V list;
                list.reserve(count);
                for (std::uint8_t i = 0; i < count; ++i) {
                    list.push_back(from_.Read<typename V::value_type>());
                }
                value = std::move(list);
            } else {
                value = from_.Read<V>();
            }
        });
        return result;
    }

private:
    StreamReader& from_;
};

}  // namespace Quor::Base
