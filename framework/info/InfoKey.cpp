/*
 * Turns a key's text into GUID bytes by handing it to `TypeUtil`.
 */
#include "framework/info/InfoKey.h"

#include "framework/utils/TypeUtil.h"

namespace Quor::Info {

std::array<std::uint8_t, 16> InfoKey::ToGuid() const { return Utils::TypeUtil::StringToGuid(key); }

}  // namespace Quor::Info
