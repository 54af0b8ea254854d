#include "framework/info/BaseInfo.h"

#include "framework/info/BhvInfo.h"
#include "framework/utils/TypeRegistry.h"

namespace Quor::Info {
namespace {

// The record kinds every program knows, for the type queries.
const Utils::TypeRegistration<InfoID> kInfoID("Quor");
const Utils::TypeRegistration<InfoKey> kInfoKey("Quor");
const Utils::TypeRegistration<BaseInfo> kBaseInfo("Quor");
const Utils::TypeRegistration<BhvInfo, BaseInfo> kBhvInfo("Quor");

}  // namespace

BaseInfo::~BaseInfo() = default;

std::shared_ptr<BaseInfo> BaseInfo::Clone() const { return std::shared_ptr<BaseInfo>(new BaseInfo(*this)); }

}  // namespace Quor::Info
