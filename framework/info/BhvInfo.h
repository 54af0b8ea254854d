// A record that names the object template a behaviour is made from.
// The behaviour factory prefixes `prefab` with its template folder.
#pragma once

#include <string>
#include <tuple>

#include "framework/info/BaseInfo.h"

namespace Quor::Info {

class BhvInfo : public BaseInfoOf<BhvInfo> {
public:
    using FieldBase = BaseInfo;

    /// Name of the object template, relative to the factory's folder.
    std::string prefab;

    static constexpr auto Fields() { return std::tuple{Base::Field("prefab", &BhvInfo::prefab)}; }
};

}  // namespace Quor::Info
