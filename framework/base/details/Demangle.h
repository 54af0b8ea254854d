// Internal: the readable name of a type known only at run time (the value held by a std::any).
#pragma once

#include <string>
#include <typeinfo>

namespace Quor::Base::Details {

std::string DemangledName(const std::type_info& type);

}  // namespace Quor::Base::Details
