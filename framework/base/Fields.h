// Field declarations: how a record names its public fields once, for every converter to walk.
// Start with `ForEachField`; the example below is the whole pattern.
//
//   struct PadRecord : Quor::Info::BaseInfo {
//       using FieldBase = Quor::Info::BaseInfo;   // optional: base fields are walked first
//       float angle = 0;
//       std::vector<std::string> pieces;
//       static constexpr auto Fields() {
//           return std::tuple{Quor::Base::Field("angle", &PadRecord::angle),
//                             Quor::Base::Field("pieces", &PadRecord::pieces)};
//       }
//   };
//
//   Quor::Base::ForEachField(record, [](std::string_view name, auto& value) { ... });
//
// Converters (streams, XML and JSON loaders, the type registry) all use this one declaration,
// so no record writes per-field parsing code.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Quor::Base {

/// One declared field: its name as it appears in data files and a pointer to the member.
template <class Owner, class Member>
struct Field {
    using owner_type = Owner;
    using value_type = Member;

    std::string_view name;
    Member Owner::*pointer;

    constexpr Field(std::string_view fieldName, Member Owner::*member)
        : name(fieldName), pointer(member) {}
};

/// A type that declares its fields with a static `Fields()` returning a tuple of `Field`s.
template <class T>
concept HasFields = requires { T::Fields(); };

/// A type whose fields continue those of a declared base (`using FieldBase = Base;`).
template <class T>
concept HasFieldBase = requires { typename T::FieldBase; };

namespace Details {
template <class T, class Object, class Visitor>
constexpr void VisitOwnFields(Object& object, Visitor& visit) {
    if constexpr (HasFields<T>) {
        std::apply([&](const auto&... field) { (visit(field.name, object.*(field.pointer)), ...); },
                   T::Fields());
    }
}

template <class T, class Object, class Visitor>
constexpr void VisitFields(Object& object, Visitor& visit) {
    if constexpr (HasFieldBase<T>) {
        VisitFields<typename T::FieldBase>(object, visit);
    }
    VisitOwnFields<T>(object, visit);
}
}  // namespace Details

/// Calls `visit(name, value)` for every declared field of `object`, base fields first, each in
/// declaration order. `value` is a reference of the member's type (const when `object` is).
template <class T, class Visitor>
constexpr void ForEachField(T& object, Visitor&& visit) {
    using Record = std::remove_const_t<T>;
    Details::VisitFields<Record>(object, visit);
}

/// Number of declared fields of `T`, base fields included.
template <class T>
constexpr std::size_t FieldCount() {
    std::size_t count = 0;
    if constexpr (HasFieldBase<T>) {
        count += FieldCount<typename T::FieldBase>();
    }
    if constexpr (HasFields<T>) {
        count += std::tuple_size_v<decltype(T::Fields())>;
    }
    return count;
}

}  // namespace Quor::Base
