// A positional value stream being written: values of any type queued in order.
// Start with `Write`; `ToArray` hands the values to a `StreamReader`.
//
//   StreamWriter out(3);
//   out.Write(7); out.Write(std::string("a")); out.Write(std::uint8_t{2});
//   StreamReader in(out.ToArray());
#pragma once

#include <any>
#include <cstddef>
#include <utility>
#include <vector>

namespace Quor::Base {

class StreamWriter {
public:
    /// An empty stream with room for `size` values.
    explicit StreamWriter(std::size_t size) { writeData_.reserve(size); }

    /// Appends `value`, keeping its exact type (a byte stays a byte).
    template <class V>
    void Write(V value) {
        writeData_.emplace_back(std::move(value));
    }
    /// The same as `Write`, so one serializing routine can both write and read.
    template <class V>
    void Serialize(const V& value) {
        Write(value);
    }

    /// Number of values written.
    std::size_t Count() const { return writeData_.size(); }
    /// The values in the order they were written.
    std::vector<std::any> ToArray() const { return writeData_; }
    /// Empties the stream.
    void Reset() { writeData_.clear(); }

private:
    std::vector<std::any> writeData_;
};

}  // namespace Quor::Base
