/*
 * Gives each loaded record its id and key and files it in the tables. The id is settled before the
 * key, because a missing key is made from the id's text. `CopyPrototype` runs earlier, before the
 * loader fills the record.
 */
#include "framework/info/details/RecordIdentity.h"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

namespace Quor::Info::Details {

void SettleID(BaseInfo& record, std::uint32_t& lastInfoID) {
    if (record.id == InfoID::Null) {
        // With the counter at 4294967294, the first record without an id gets that number and the
        // next gets 4294967293.
        record.id = InfoID(lastInfoID);
        --lastInfoID;
    }
}

void SettleKey(BaseInfo& record) {
    if (record.key.isNull()) record.key = InfoKey(record.id.ToString());
}

void AddSingle(InfoTables& tables, const std::shared_ptr<BaseInfo>& record, std::uint32_t& lastInfoID,
               RecordPlace place) {
    SettleID(*record, lastInfoID);
    // `Add` would refuse the duplicate too, but its message could not name the file and record.
    if (tables.byId.Contains(record->id)) {
        throw std::invalid_argument(
            fmt::format("{0}: record {1}: duplicate id {2}", place.file, place.index, record->id.ToString()));
    }
    tables.byId.Add(record->id, record);
    SettleKey(*record);
    if (tables.byKey.Contains(record->key)) {
        throw std::invalid_argument(
            fmt::format("{0}: record {1}: duplicate key '{2}'", place.file, place.index, record->key.ToString()));
    }
    tables.byKey.Add(record->key, record);
}

void AddToGroups(InfoListTables& tables, const std::shared_ptr<BaseInfo>& record, std::uint32_t& lastInfoID) {
    SettleID(*record, lastInfoID);
    // The first record with an id creates its group: ids 5, 5, 6 give one group of two and one of
    // one.
    tables.byId.GetOrAdd(record->id).push_back(record);
    SettleKey(*record);
    tables.byKey.GetOrAdd(record->key).push_back(record);
}

std::shared_ptr<BaseInfo> CopyPrototype(const InfoTables& tables, const std::string& prototypeKey, bool clearID,
                                        RecordPlace place) {
    const std::shared_ptr<BaseInfo>* prototype = tables.byKey.Find(InfoKey(prototypeKey));
    if (prototype == nullptr) {
        throw std::out_of_range(fmt::format("{0}: record {1}: prototype '{2}' names no earlier record", place.file,
                                            place.index, prototypeKey));
    }
    const BaseInfo& original = **prototype;
    std::shared_ptr<BaseInfo> copy = original.Clone();
    const BaseInfo& made = *copy;
    // An inherited `Clone` would return an object of another class, and the fill functions
    // `static_cast` the record to its concrete type, so the mismatch must stop here. `typeid` on
    // references compares the dynamic types.
    if (typeid(made) != typeid(original)) {
        throw std::logic_error(fmt::format("{0}: the record type does not override Clone", place.file));
    }
    if (clearID) copy->id = InfoID::Null;
    return copy;
}

}  // namespace Quor::Info::Details
