// Writes a record's declared fields (framework/base/Fields.h) into a `StreamWriter`, in order.
// Start with `WriteStreamer(record).To()`; `ReadStreamer` reads the result back.
//
// A list field is written as its count (one byte) followed by its elements; any other field as
// its value. A list of more than 255 elements cannot be counted in a byte and is refused.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "framework/base/Fields.h"
#include "framework/base/StreamWriter.h"
#include "framework/base/details/StreamList.h"
#include "framework/base/TypeName.h"

namespace Quor::Base {

template <class T>
class WriteStreamer {
public:
    explicit WriteStreamer(const T& record) : from_(record) {}

    /// The stream of the record's fields. Throws std::length_error naming the field when a
    /// list holds more than 255 elements.
    StreamWriter To() const {
        StreamWriter result(FieldCount<T>());
        ForEachField(from_, [&result](std::string_view name, const auto& value) {
            using V = std::remove_cvref_t<decltype(value)>;
            if constexpr (Details::IsStreamList<V>) {
                constexpr auto MaxCount = std::numeric_limits<std::uint8_t>::max();
                if (value.size() > MaxCount) {
                    throw std::length_error(fmt::format("WriteStreamer: {0}.{1} holds {2} elements, at most {3} fit",
                                                        TypeName<T>(), name, value.size(), MaxCount));
                }
                result.Write(static_cast<std::uint8_t>(value.size()));
                for (const auto& element : value) {
                    result.Write(static_cast<typename V::value_type>(element));
                }
            } else {
                result.Write(value);
            }
        });
        return result;
    }

private:
    const T& from_;
};

}  // namespace Quor::Base
