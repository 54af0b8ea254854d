// A table of records that keeps insertion order: the by-id and by-key tables of the record
// service. Start with `Add` and `Find`; enumeration yields entries in the order they were added.
#pragma once

#include <fmt/format.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/info/BaseInfo.h"
#include "framework/info/InfoID.h"
#include "framework/info/InfoKey.h"

namespace Quor::Info {

template <class K, class V>
class InfoTable {
public:
    using Entry = std::pair<K, V>;

    /// Adds an entry; a key already present throws std::invalid_argument naming it.
    void Add(K key, V value) {
        if (Contains(key)) {
            throw std::invalid_argument(fmt::format("duplicate key {0}", key.ToString()));
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }

    /// The value under `key`, added default-constructed when missing. References stay valid
    /// while the table grows.
    V& GetOrAdd(const K& key) {
        if (V* found = Find(key)) return *found;
        Add(key, V{});
        return entries_.back().second;
    }

    bool Contains(const K& key) const { return index_.count(key) != 0; }

    /// The value under `key`, or null.
    const V* Find(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    V* Find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    /// The keys, in table order.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const Entry& entry : entries_) keys.push_back(entry.first);
        return keys;
    }

private:
    std::deque<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};

/// The records of one group (list form), in file order.
using InfoList = std::vector<std::shared_ptr<BaseInfo>>;

/// Single form: one record per id and per key.
struct InfoTables {
    InfoTable<InfoID, std::shared_ptr<BaseInfo>> byId;
    InfoTable<InfoKey, std::shared_ptr<BaseInfo>> byKey;
};

/// List form: a group of records per id and per key.
struct InfoListTables {
    InfoTable<InfoID, InfoList> byId;
    InfoTable<InfoKey, InfoList> byKey;
};

}  // namespace Quor::Info
