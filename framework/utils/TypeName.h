// Printable names of C++ types, taken from the compiler: "Quor::Info::InfoID" and "InfoID".
// Start with `TypeName<T>()`; the type registry and every log message naming a type use these.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace Quor::Utils {

namespace Details {
template <class T>
constexpr std::string_view RawTypeName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    std::size_t start = signature.find("T = ") + 4;
    std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

/// The name without its namespaces and enclosing classes ("std::vector<int>" gives "vector<int>").
constexpr std::string_view ShortName(std::string_view full) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}
}  // namespace Details

/// Full name with namespaces, e.g. "Quor::Info::InfoID".
template <class T>
constexpr std::string_view TypeName() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "std::string";
    } else {
        return Details::RawTypeName<T>();
    }
}

/// Short name, e.g. "InfoID".
template <class T>
constexpr std::string_view ShortTypeName() {
    return Details::ShortName(TypeName<T>());
}

}  // namespace Quor::Utils
