// The reading side of a positional list of values handed to an object the container builds:
// values come back in the order a CtorParamWriter wrote them. Start with `ToFrom` and `Read<T>`.
//
//   CtorParam param = CtorParam::ToFrom(extraArguments);
//   int level = param.Read<int>();
//   std::string name = param.Read<std::string>("none");   // default once the values run out
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Quor::World {

namespace Details {
/// Types that can hold none: what a stored none reads as.
template <class T>
struct HoldsNone : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class T>
struct HoldsNone<std::shared_ptr<T>> : std::true_type {};
}  // namespace Details

/// Values by 8-bit position, shared between a writer and its readers.
using CtorParamData = std::map<std::uint8_t, std::any>;
/// The form in which values travel as extra constructor arguments: none, or one element holding
/// a std::shared_ptr<CtorParamData>.
using CtorParamArgs = std::optional<std::vector<std::any>>;

class CtorParam {
public:
    /// A reader over a new empty map.
    CtorParam();
    /// A reader over `incomingData` (not a copy); none reads as an empty map.
    explicit CtorParam(std::shared_ptr<CtorParamData> incomingData);

    /// The shared reader over an empty map.
    static const CtorParam& empty();
    /// `empty` for none, an empty array or a none first element; a reader over the first element
    /// when it is a map; a reader with no values for a first element of any other kind.
    static CtorParam ToFrom(const CtorParamArgs& data);

    /// The value at the read position, then advances. Throws std::out_of_range for a position
    /// never written and std::bad_any_cast for a value of another type; a stored none reads as
    /// none for pointer-like `T`.
    template <class T>
    T Read() {
        T value = Peek<T>();
        ++readIndex_;
        return value;
    }
    /// `defaultValue`, without advancing, once the read position reaches the number of values;
    /// otherwise `Read<T>()`.
    template <class T>
    T Read(T defaultValue) {
        if (readIndex_ >= readData_->size()) {
            return defaultValue;
        }
        return Read<T>();
    }
    /// As `Read<T>()` without advancing.
    template <class T>
    T Peek() const {
        auto found = readData_->find(readIndex_);
        if (found == readData_->end()) {
            throw std::out_of_range("CtorParam: nothing written at position " + std::to_string(readIndex_));
        }
        const std::any& stored = found->second;
        if constexpr (Details::HoldsNone<T>::value) {
            if (!stored.has_value() || stored.type() == typeid(std::nullptr_t)) {
                return T(nullptr);
            }
        }
        return std::any_cast<T>(stored);
    }

    const std::shared_ptr<CtorParamData>& readData() const { return readData_; }
    std::uint8_t readIndex() const { return readIndex_; }

private:
    std::shared_ptr<CtorParamData> readData_;
    std::uint8_t readIndex_ = 0;
};

}  // namespace Quor::World
