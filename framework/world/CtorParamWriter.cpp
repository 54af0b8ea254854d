/*
 * Collects values in a map that its readers share, so later writes and resets show in them too.
 */
#include "framework/world/CtorParamWriter.h"

namespace Quor::World {

CtorParamWriter::CtorParamWriter() : writeData_(std::make_shared<CtorParamData>()) {}

CtorParam CtorParamWriter::ToParam() const {
    return CtorParam(writeData_);
}

void CtorParamWriter::Reset() {
    // Readers keep their own position: one that has read two values still looks at position 2
    // next.
    writeData_->clear();
    writeIndex_ = 0;
}

CtorParamArgs CtorParamWriter::ToData(const CtorParamWriter* param) {
    if (!param) {
        return std::nullopt;
    }
    return std::vector<std::any>{std::any(param->writeData_)};
}

}  // namespace Quor::World
