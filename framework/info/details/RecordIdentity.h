// Internal: the identity rules both record loaders apply to each record they read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/info/InfoTable.h"

namespace Quor::Info::Details {

/// Where a record came from, for error messages: "Info/HelixLevelInfo: record 3".
struct RecordPlace {
    std::string_view file;
    std::size_t index;  ///< 1-based among the records of the file
};

/// A record without a number takes the counter's value; the counter then counts down.
void SettleID(BaseInfo& record, std::uint32_t& lastInfoID);
/// A record without a key takes the text of its number.
void SettleKey(BaseInfo& record);

/// Settles id and key and adds the record to both single-form tables; a duplicate id or key
/// throws std::invalid_argument naming the file, the record and the value.
void AddSingle(InfoTables& tables, const std::shared_ptr<BaseInfo>& record, std::uint32_t& lastInfoID,
               RecordPlace place);
/// Settles id and key and appends the record to its groups.
void AddToGroups(InfoListTables& tables, const std::shared_ptr<BaseInfo>& record, std::uint32_t& lastInfoID);

/// A shallow copy of the prototype named `prototypeKey` among the records read so far, with
/// its number cleared when `clearID`; std::out_of_range when there is no such record.
std::shared_ptr<BaseInfo> CopyPrototype(const InfoTables& tables, const std::string& prototypeKey, bool clearID,
                                        RecordPlace place);

}  // namespace Quor::Info::Details
