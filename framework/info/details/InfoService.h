// The record service over the XML record loader. Start with the constructor; lookups are those
// of `IInfoService`, plus the id/key conversions below.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/info/IInfoLoader.h"
#include "framework/info/IInfoService.h"
#include "framework/resource/IResourceService.h"

namespace Quor::Info::Details {

class InfoService : public IInfoService {
public:
    /// Numbers for records without one start here and count down, across all record types.
    static constexpr std::uint32_t kFirstInfoID = 4294967294u;

    explicit InfoService(std::shared_ptr<Resource::IResourceService> resources);

    using IInfoService::GetInfos;
    using IInfoService::HasInfo;

    /// Whether `T`'s single-form table by key has `key`.
    template <class T>
    bool HasInfo(const InfoKey& key) const {
        return HasKey(InfoType::Of<T>(), key);
    }
    /// Same as `SelectInfos<T>(ids)`.
    template <class T>
    std::vector<std::shared_ptr<T>> GetInfos(const std::vector<InfoID>& ids) {
        return SelectInfos<T>(ids);
    }
    /// The id of the record with `key`; a missing record warns, then throws std::out_of_range.
    template <class T>
    InfoID KeyToID(const InfoKey& key) {
        return Required(GetInfo<T>(key), key.ToString())->id;
    }
    /// The key of the record with `id`; a missing record warns, then throws std::out_of_range.
    template <class T>
    InfoKey IDToKey(InfoID id) {
        return Required(GetInfo<T>(id), id.ToString())->key;
    }
    template <class T>
    std::vector<InfoID> KeysToIDs(const std::vector<InfoKey>& keys) {
        std::vector<InfoID> ids;
        for (const InfoKey& key : keys) ids.push_back(KeyToID<T>(key));
        return ids;
    }
    template <class T>
    std::vector<InfoKey> IDsToKeys(const std::vector<InfoID>& ids) {
        std::vector<InfoKey> keys;
        for (InfoID id : ids) keys.push_back(IDToKey<T>(id));
        return keys;
    }
    /// The keys of any table, in table order.
    template <class K, class V>
    static std::vector<K> GetAllKeys(const InfoTable<K, V>& table) {
        return table.Keys();
    }

    /// The counter of the next number to hand out.
    std::uint32_t lastInfoID() const { return lastInfoID_; }

protected:
    void Load(const InfoType& type, InfoForm form) override;
    void AddInfoToInfo(const InfoType& type, const InfoType& as) override;
    bool Has(const InfoType& type, InfoForm form, InfoID id) const override;
    std::shared_ptr<BaseInfo> Find(const InfoType& type, InfoID id) override;
    std::shared_ptr<BaseInfo> Find(const InfoType& type, const InfoKey& key) override;
    const InfoList* FindGroup(const InfoType& type, InfoID id) override;
    const InfoList* FindGroup(const InfoType& type, const InfoKey& key) override;
    std::vector<std::shared_ptr<BaseInfo>> All(const InfoType& type) const override;
    std::vector<InfoID> AllIDs(const InfoType& type) const override;

private:
    /// The tables of one type: exactly one of the two forms is used.
    struct Entry {
        InfoForm form;
        InfoTables single;
        InfoListTables list;
    };

    bool HasKey(const InfoType& type, const InfoKey& key) const;
    const Entry& EntryOf(const InfoType& type, InfoForm form) const;
    Entry& EntryOf(const InfoType& type, InfoForm form);

    template <class Record>
    static Record Required(Record record, const std::string& what) {
        if (!record) throw std::out_of_range(fmt::format("no record {0}", what));
        return record;
    }

    // Keyed by descriptor: `InfoType::Of<T>()` is one object per record type.
    std::unordered_map<const InfoType*, Entry> infos_;
    std::unique_ptr<IInfoLoader> infoLoader_;
    std::uint32_t lastInfoID_ = kFirstInfoID;
};

}  // namespace Quor::Info::Details
