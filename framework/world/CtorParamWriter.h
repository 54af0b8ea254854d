// The writing side of a positional list of constructor values; `ToParam()` gives the reader and
// `ToData()` the form the values travel in as extra constructor arguments.
//
//   CtorParamWriter writer;
//   writer.Write(3);
//   writer.Write(std::string("ball"));
//   container.Instantiate<Thing>(CtorParamWriter::ToData(&writer));
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "framework/world/CtorParam.h"

namespace Quor::World {

class CtorParamWriter {
public:
    /// Empty map, position 0.
    CtorParamWriter();

    /// Stores `value` at the write position, then advances it. Positions are 8-bit: the 257th
    /// value wraps to position 0 and replaces the first.
    template <class T>
    void Write(T value) {
        (*writeData_)[writeIndex_] = std::any(std::move(value));
        ++writeIndex_;
    }
    /// A reader over the same map (not a copy), from position 0.
    CtorParam ToParam() const;
    /// Empties the map and writes from position 0 again.
    void Reset();
    /// None for no writer; otherwise a one-element array holding the writer's map.
    static CtorParamArgs ToData(const CtorParamWriter* param);

    const std::shared_ptr<CtorParamData>& writeData() const { return writeData_; }
    std::uint8_t writeIndex() const { return writeIndex_; }

private:
    std::shared_ptr<CtorParamData> writeData_;
    std::uint8_t writeIndex_ = 0;
};

}  // namespace Quor::World
