#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace molvane {

// The index that a table's Init builds over its rows: each row stored under its key in row order,
// so that of two rows with the same key the later one wins. Lookups give the row, or nothing.
template <class Key, class Row>
class ConfigIndex {
public:
    // Replaces the index with one built from `rows`; `keyOf(row)` gives a row's key.
    template <class KeyOf>
    void Build(const std::vector<Row>& rows, KeyOf keyOf) {
        index_.clear();
        for (const Row& row : rows) index_.insert_or_assign(static_cast<Key>(keyOf(row)), row);
    }

    // The row of `key`, or nothing, silently (for tables whose lookups have a fallback).
    const Row* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second;
    }

    // The row of `key`; nothing and the log line "[Config] <table>: no row with the key <key>" when
    // the table has none.
    const Row* Get(const Key& key, std::string_view table) const {
        const Row* row = Find(key);
        if (!row)
            engine::Log::Error("[Config] " + std::string(table) + ": no row with the key " + KeyText(key));
        return row;
    }

    bool Contains(const Key& key) const { return index_.count(key) != 0; }
    size_t Count() const { return index_.size(); }
    const std::map<Key, Row>& Entries() const { return index_; }

    static std::string KeyText(const Key& key) {
        if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
            return "\"" + std::string(std::string_view(key)) + "\"";
        } else if constexpr (std::is_enum_v<Key>) {
            return std::to_string(static_cast<std::underlying_type_t<Key>>(key));
        } else {
            return std::to_string(key);
        }
    }

private:
    std::map<Key, Row> index_;
};

}  // namespace molvane
