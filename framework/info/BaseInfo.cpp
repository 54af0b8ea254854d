#include "framework/info/BaseInfo.h"

namespace Quor::Info {

BaseInfo::~BaseInfo() = default;

std::shared_ptr<BaseInfo> BaseInfo::Clone() const { return std::shared_ptr<BaseInfo>(new BaseInfo(*this)); }

}  // namespace Quor::Info
