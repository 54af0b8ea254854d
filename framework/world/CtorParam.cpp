/*
 * Builds readers over a shared map of values, replacing a null map with an empty one so that Read
 * and Peek can use the pointer unchecked.
 */
#include "framework/world/CtorParam.h"

namespace Quor::World {

CtorParam::CtorParam() : readData_(std::make_shared<CtorParamData>()) {}

CtorParam::CtorParam(std::shared_ptr<CtorParamData> incomingData)
    : readData_(incomingData ? std::move(incomingData) : std::make_shared<CtorParamData>()) {}

const CtorParam& CtorParam::empty() {
    static const CtorParam shared;
    return shared;
}

CtorParam CtorParam::ToFrom(const CtorParamArgs& data) {
    if (!data || data->empty() || !data->front().has_value()) {
        // The caller gets a copy, so advancing it leaves the shared reader at position 0.
        return empty();
    }
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (const auto* map = std::any_cast<std::shared_ptr<CtorParamData>>(&data->front())) {
        return CtorParam(*map);
    }
    return CtorParam();
}

}  // namespace Quor::World
