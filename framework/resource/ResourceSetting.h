// Settings of the resource service.
// `behaviourDirectory` is the folder `LoadBehaviour` prefixes to a template name.
#pragma once

#include <string>
#include <tuple>

#include "framework/base/Fields.h"

namespace Quor::Resource {

struct ResourceSetting {
    /// Path prefix of behaviour templates, e.g. "Prefabs/Game/"; empty by default.
    std::string behaviourDirectory;

    static constexpr auto Fields() {
        return std::tuple{Base::Field("behaviourDirectory", &ResourceSetting::behaviourDirectory)};
    }
};

}  // namespace Quor::Resource
