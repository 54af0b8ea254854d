/*
 * Keeps one entry of record tables per type descriptor and answers lookups from it. A type has to
 * be loaded, or filled through `AddInfoToInfo`, before it is queried: `EntryOf` throws for an
 * unknown type or the wrong form, while a missing id or key only logs a warning and gives null.
 * Every load passes the same `lastInfoID_`, so the numbers given to records without an id go on
 * counting down from one type to the next.
 */
#include "framework/info/details/InfoService.h"

#include <fmt/format.h>

#include <type_traits>

#include "engine/log/Log.h"
#include "framework/info/details/InfoXmlLoader.h"

namespace Quor::Info::Details {
namespace {

constexpr std::string_view kTag = "InfoService";

std::string_view FormName(InfoForm form) { return form == InfoForm::Single ? "single records" : "groups"; }

/// The value under `id`, or null after the miss warning naming the looked-up value type.
template <class Value, class Table, class Id>
const Value* Lookup(const Table& table, const Id& id, const InfoType& type) {
    // The result points into the table itself, so it is valid only as long as the table's entry
    // is.
    const Value* found = table.Find(id);
    if (found == nullptr) {
        // Groups are reported as the list type, e.g. `std::vector<Main::Info::HelixLevelInfo> is
        // null`, which tells a missed group from a missed single record in the log.
        if constexpr (std::is_same_v<Value, InfoList>) {
            Engine::Log::Warning(kTag, "{0} is null : {1}", fmt::format("std::vector<{0}>", type.fullName), id.ToString());
        } else {
            Engine::Log::Warning(kTag, "{0} is null : {1}", type.fullName, id.ToString());
        }
    }
    return found;
}

}  // namespace

// A null `resources` makes the loader's constructor throw, so no service exists without a resource
// source.
InfoService::InfoService(std::shared_ptr<Resource::IResourceService> resources)
    : infoLoader_(std::make_unique<InfoXmlLoader>(std::move(resources))) {}

const InfoService::Entry& InfoService::EntryOf(const InfoType& type, InfoForm form) const {
    auto found = infos_.find(&type);
    if (found == infos_.end()) {
        throw std::out_of_range(fmt::format("record type {0} is not loaded", type.fullName));
    }
    if (found->second.form != form) {
        throw std::logic_error(fmt::format("record type {0} is loaded as {1}, not as {2}", type.fullName,
                                           FormName(found->second.form), FormName(form)));
    }
    return found->second;
}

// Runs the checks of the const overload; `std::as_const` selects it, as a plain call would recurse
// into this one.
InfoService::Entry& InfoService::EntryOf(const InfoType& type, InfoForm form) {
    return const_cast<Entry&>(std::as_const(*this).EntryOf(type, form));
}

void InfoService::Load(const InfoType& type, InfoForm form) {
    // The form is not compared here: loading a type again in the other form does nothing, and the
    // mismatch surfaces as a `std::logic_error` at the first lookup. A type already filled by
    // `AddInfoToInfo` also counts as loaded, so its own file is not read.
    if (infos_.count(&type) != 0) return;
    // Filled as a local and stored only after the loader returns, so a load that throws leaves the
    // type unloaded and can be tried again. Numbers already taken from `lastInfoID_` are not given
    // back.
    Entry entry{form, {}, {}};
    if (form == InfoForm::Single) {
        infoLoader_->LoadInfo(type, entry.single, lastInfoID_);
    } else {
        infoLoader_->LoadInfo(type, entry.list, lastInfoID_);
    }
    infos_.emplace(&type, std::move(entry));
}

void InfoService::AddInfoToInfo(const InfoType& type, const InfoType& as) {
    const Entry& source = EntryOf(type, InfoForm::Single);
    // Inserting may rehash the map, but `source` stays valid because `std::unordered_map` keeps
    // references to its elements.
    auto [target, created] = infos_.try_emplace(&as, Entry{InfoForm::Single, {}, {}});
    if (!created && target->second.form != InfoForm::Single) {
        throw std::logic_error(fmt::format("record type {0} holds groups; {1} cannot be added to it", as.fullName,
                                           type.fullName));
    }
    // Both types then share the same record objects, since only the pointers are copied. `Add`
    // throws when the target already holds an id or key.
    for (const auto& [id, record] : source.single.byId) target->second.single.byId.Add(id, record);
    for (const auto& [key, record] : source.single.byKey) target->second.single.byKey.Add(key, record);
}

bool InfoService::Has(const InfoType& type, InfoForm form, InfoID id) const {
    const Entry& entry = EntryOf(type, form);
    return form == InfoForm::Single ? entry.single.byId.Contains(id) : entry.list.byId.Contains(id);
}

bool InfoService::HasKey(const InfoType& type, const InfoKey& key) const {
    return EntryOf(type, InfoForm::Single).single.byKey.Contains(key);
}

std::shared_ptr<BaseInfo> InfoService::Find(const InfoType& type, InfoID id) {
    auto found = Lookup<std::shared_ptr<BaseInfo>>(EntryOf(type, InfoForm::Single).single.byId, id, type);
    return found ? *found : nullptr;
}

std::shared_ptr<BaseInfo> InfoService::Find(const InfoType& type, const InfoKey& key) {
    auto found = Lookup<std::shared_ptr<BaseInfo>>(EntryOf(type, InfoForm::Single).single.byKey, key, type);
    return found ? *found : nullptr;
}

const InfoList* InfoService::FindGroup(const InfoType& type, InfoID id) {
    return Lookup<InfoList>(EntryOf(type, InfoForm::List).list.byId, id, type);
}

const InfoList* InfoService::FindGroup(const InfoType& type, const InfoKey& key) {
    return Lookup<InfoList>(EntryOf(type, InfoForm::List).list.byKey, key, type);
}

// Goes through the id table, so records come in the order they were added, matching `AllIDs` index
// for index.
std::vector<std::shared_ptr<BaseInfo>> InfoService::All(const InfoType& type) const {
    const auto& table = EntryOf(type, InfoForm::Single).single.byId;
    std::vector<std::shared_ptr<BaseInfo>> records;
    records.reserve(table.size());
    for (const auto& entry : table) records.push_back(entry.second);
    return records;
}

std::vector<InfoID> InfoService::AllIDs(const InfoType& type) const {
    return EntryOf(type, InfoForm::Single).single.byId.Keys();
}

}  // namespace Quor::Info::Details
