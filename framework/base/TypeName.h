// Readable names of C++ types for log lines: "Quor::Base::TickControl" or just "TickControl".
// Start with `TypeName<T>()`; `FullTypeName<T>()` keeps the namespaces.
#pragma once

#include <string>
#include <typeinfo>

namespace Quor::Base {

namespace Details {
std::string DemangledName(const std::type_info& type);
std::string WithoutNamespaces(const std::string& name);
}  // namespace Details

/// The type's name with its namespaces, e.g. "Quor::Base::Range<int>".
template <class T>
std::string FullTypeName() {
    return Details::DemangledName(typeid(T));
}

/// The type's name without the namespaces that enclose it, e.g. "Range<int>".
template <class T>
std::string TypeName() {
    return Details::WithoutNamespaces(FullTypeName<T>());
}

}  // namespace Quor::Base
