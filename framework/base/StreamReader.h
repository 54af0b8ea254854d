// A positional value stream being read: values taken in order, each as its own type.
// Start with `Read<T>()`; `Serialize(value)` reads quietly until the data runs out.
//
//   StreamReader in(values);
//   int level = in.Read<int>();
//   in.Serialize(name);   // leaves `name` untouched once the stream is exhausted
#pragma once

#include <fmt/format.h>

#include <any>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/base/TypeName.h"

namespace Quor::Base {

class StreamReader {
public:
    /// Reads `incomingData` from position `pos`.
    explicit StreamReader(std::vector<std::any> incomingData, std::size_t pos = 0)
        : readData_(std::move(incomingData)), currentItem_(pos) {}

    /// The value at the read position as a `V`, then advances. An empty value gives `V{}`.
    /// Throws std::out_of_range past the end and std::invalid_argument for a value of
    /// another type; the position does not move then.
    template <class V>
    V Read() {
        V value = Peek<V>();
        ++currentItem_;
        return value;
    }

    /// As `Read`, without advancing.
    template <class V>
    V Peek() const {
        if (currentItem_ >= readData_.size()) {
            throw std::out_of_range(
                fmt::format("StreamReader: no value at position {0}, the stream holds {1}", currentItem_,
                            readData_.size()));
        }
        return ValueAt<V>(currentItem_);
    }

    /// Sets `value` from the read position and advances; at the end, does nothing.
    template <class V>
    void Serialize(V& value) {
        if (currentItem_ >= readData_.size()) {
            return;
        }
        value = ValueAt<V>(currentItem_);
        ++currentItem_;
    }

    std::size_t Count() const { return readData_.size(); }
    const std::vector<std::any>& ToArray() const { return readData_; }
    /// Position of the next value to read.
    std::size_t currentItem() const { return currentItem_; }

private:
    template <class V>
    V ValueAt(std::size_t pos) const {
        const std::any& stored = readData_[pos];
        if (!stored.has_value()) {
            return V{};
        }
        if (const V* value = std::any_cast<V>(&stored)) {
            return *value;
        }
        throw std::invalid_argument(fmt::format("StreamReader: value at position {0} is a {1}, not a {2}", pos,
                                                Details::DemangledName(stored.type()), FullTypeName<V>()));
    }

    std::vector<std::any> readData_;
    std::size_t currentItem_;
};

}  // namespace Quor::Base
