// The record service: every loaded record, by type, answering lookups by id and by key.
// Start with `LoadInfo<T>()` (one record per id and key) or `LoadInfos<T>()` (groups), then
// `GetInfo<T>(id)` / `GetInfos<T>(id)`.
//
//   infos.LoadInfo<HelixLevelInfo>();                      // reads Info/HelixLevelInfo once
//   auto level = infos.GetInfo<HelixLevelInfo>(InfoID(3)); // null, with a warning, when missing
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "framework/info/InfoGroup.h"
#include "framework/info/InfoID.h"
#include "framework/info/InfoKey.h"
#include "framework/info/InfoType.h"

namespace Quor::Info {

/// How a record type is held: one record per id and key, or groups of records.
enum class InfoForm { Single, List };

class IInfoService {
public:
    virtual ~IInfoService() = default;

    /// Loads `T` in the single form; does nothing when `T` already has tables. A loader error
    /// propagates and `T` stays unloaded.
    template <class T>
    void LoadInfo() {
        Load(InfoType::Of<T>(), InfoForm::Single);
    }
    /// `LoadInfo<T1>()`, then registers `T1`'s records under its base `T2` (on every call: a
    /// second call meets its own ids and throws the duplicate-key error).
    template <class T1, class T2>
    void LoadInfo() {
        static_assert(std::is_base_of_v<T2, T1>, "T1 must derive from T2");
        LoadInfo<T1>();
        AddInfoToInfo(InfoType::Of<T1>(), InfoType::Of<T2>());
    }
    /// `LoadInfo<T1, T2>()`, then registers `T1`'s records under `T3` as well.
    template <class T1, class T2, class T3>
    void LoadInfo() {
        static_assert(std::is_base_of_v<T3, T2>, "T2 must derive from T3");
        LoadInfo<T1, T2>();
        AddInfoToInfo(InfoType::Of<T1>(), InfoType::Of<T3>());
    }
    /// Loads `T` in the list form.
    template <class T>
    void LoadInfos() {
        Load(InfoType::Of<T>(), InfoForm::List);
    }

    /// Whether `T`'s single-form table has `id` (no warning).
    template <class T>
    bool HasInfo(InfoID id) const {
        return Has(InfoType::Of<T>(), InfoForm::Single, id);
    }
    /// The record with `id`; null after the warning "{0} is null : {1}" when there is none.
    /// A type never loaded throws std::out_of_range; a list-form type std::logic_error.
    template <class T>
    std::shared_ptr<T> GetInfo(InfoID id) {
        return std::static_pointer_cast<T>(Find(InfoType::Of<T>(), id));
    }
    template <class T>
    std::shared_ptr<T> GetInfo(const InfoKey& key) {
        return std::static_pointer_cast<T>(Find(InfoType::Of<T>(), key));
    }

    /// Whether `T`'s list-form table has `id`.
    template <class T>
    bool HasInfos(InfoID id) const {
        return Has(InfoType::Of<T>(), InfoForm::List, id);
    }
    /// The group with `id` (the stored list itself); empty after the warning when missing.
    template <class T>
    InfoGroup<T> GetInfos(InfoID id) {
        return InfoGroup<T>(FindGroup(InfoType::Of<T>(), id));
    }
    template <class T>
    InfoGroup<T> GetInfos(const InfoKey& key) {
        return InfoGroup<T>(FindGroup(InfoType::Of<T>(), key));
    }

    /// One entry per id, in order; a missing one is null (after its warning).
    template <class T>
    std::vector<std::shared_ptr<T>> SelectInfos(const std::vector<InfoID>& ids) {
        return Select<T>(ids);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> SelectInfos(const std::vector<InfoKey>& keys) {
        return Select<T>(keys);
    }

    /// Every record of `T`'s single-form table, in table order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetAllInfos() const {
        std::vector<std::shared_ptr<T>> typed;
        for (auto& record : All(InfoType::Of<T>())) typed.push_back(std::static_pointer_cast<T>(std::move(record)));
        return typed;
    }
    /// Every id of `T`'s single-form table, in table order.
    template <class T>
    std::vector<InfoID> GetAllIDs() const {
        return AllIDs(InfoType::Of<T>());
    }

protected:
    virtual void Load(const InfoType& type, InfoForm form) = 0;
    virtual void AddInfoToInfo(const InfoType& type, const InfoType& as) = 0;
    virtual bool Has(const InfoType& type, InfoForm form, InfoID id) const = 0;
    virtual std::shared_ptr<BaseInfo> Find(const InfoType& type, InfoID id) = 0;
    virtual std::shared_ptr<BaseInfo> Find(const InfoType& type, const InfoKey& key) = 0;
    virtual const InfoList* FindGroup(const InfoType& type, InfoID id) = 0;
    virtual const InfoList* FindGroup(const InfoType& type, const InfoKey& key) = 0;
    virtual std::vector<std::shared_ptr<BaseInfo>> All(const InfoType& type) const = 0;
    virtual std::vector<InfoID> AllIDs(const InfoType& type) const = 0;

    template <class T, class Id>
    std::vector<std::shared_ptr<T>> Select(const std::vector<Id>& ids) {
        std::vector<std::shared_ptr<T>> selected;
        selected.reserve(ids.size());
        for (const Id& id : ids) selected.push_back(GetInfo<T>(id));
        return selected;
    }
};

}  // namespace Quor::Info
