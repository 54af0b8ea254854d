/*
 * Produces readable type names: one function demangles through the C++ ABI, the other strips the
 * leading qualification from a name.
 */
#include "framework/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quor::Base::Details {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The returned buffer is allocated with malloc, hence std::free; on failure the raw name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string WithoutNamespaces(const std::string& name) {
    // The last "::" outside template arguments ends the qualification.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // For "A::B<C::D>" start becomes 3, and the inner "::" is skipped at depth 1, giving
            // "B<C::D>".
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

}  // namespace Quor::Base::Details
