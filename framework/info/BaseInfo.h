// The base of every record type: a number and a key, both filled from the record file.
// Start with `Clone`; a record type derives from `BaseInfoOf<Self>` to get it written for it.
//
//   struct LevelInfo : Quor::Info::BaseInfoOf<LevelInfo> {
//       using FieldBase = Quor::Info::BaseInfo;
//       int pads = 0;
//       static constexpr auto Fields() { return std::tuple{Quor::Base::Field("pads", &LevelInfo::pads)}; }
//   };
#pragma once

#include <memory>
#include <tuple>

#include "framework/base/Fields.h"
#include "framework/info/InfoID.h"
#include "framework/info/InfoKey.h"

namespace Quor::Info {

/// Records are shared once loaded, never copied by assignment; `Clone` is the one copy.
class BaseInfo {
public:
    InfoID id;
    InfoKey key;

    BaseInfo() = default;
    virtual ~BaseInfo();

    /// A new record of the same concrete type with copies of this record's fields. The copy is
    /// shallow: a field that refers to a shared list or object refers to the same one in both.
    virtual std::shared_ptr<BaseInfo> Clone() const;

    static constexpr auto Fields() {
        return std::tuple{Base::Field("id", &BaseInfo::id), Base::Field("key", &BaseInfo::key)};
    }

protected:
    BaseInfo(const BaseInfo&) = default;
    BaseInfo& operator=(const BaseInfo&) = default;
};

/// Writes `Clone` for a record type `Self` deriving (through `Parent`) from `BaseInfo`.
template <class Self, class Parent = BaseInfo>
class BaseInfoOf : public Parent {
public:
    std::shared_ptr<BaseInfo> Clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace Quor::Info
