/*
 * Caches prepared queries keyed by text and value count in two lists, most recent first, with
 * index_ pointing each key to its list and position. take removes an entry and hands its query
 * back only when its schema generation is current. keep files a query into again_ when its text
 * ran before, else into once_, then trim demotes and evicts.
 */
#include "platform/db/PreparedStatements.h"

namespace db {

std::optional<QSqlQuery> PreparedStatements::take(const QString& sql, int values) {
    const Key key(sql, values);
    const auto found = index_.constFind(key);
    if (found == index_.cend())
        return std::nullopt;
    const auto [entries, entry] = found.value();
    index_.erase(found);
    std::optional<QSqlQuery> query;
    // A stale entry is dropped here, so the caller prepares anew.
    if (entry->schema == schema_) {
        query.emplace(std::move(entry->query));
        // Records the text as running again, so that keep places it in again_.
        takenOut_.insert(key);
    }
    entries->erase(entry);
    return query;
}

void PreparedStatements::keep(const QString& sql, int values, QSqlQuery&& query) {
    Key key(sql, values);
    if (const auto kept = index_.constFind(key); kept != index_.cend()) {
        kept.value().first->erase(kept.value().second);
        index_.erase(kept);
    }
    Entries& entries = ranBefore(key) ? again_ : once_;
    entries.push_front(Entry{key, schema_, std::move(query)});
    index_.insert(std::move(key), {&entries, entries.begin()});
    trim();
}

void PreparedStatements::trim() {
    while (int(again_.size()) > againCapacity_) {
        // The node keeps its iterator but now lives in once_, so index_ is repointed.
        once_.splice(once_.begin(), again_, std::prev(again_.end()));
        index_[once_.front().key] = {&once_, once_.begin()};
    }
    while (int(once_.size()) > onceCapacity_) {
        const size_t hash = qHash(once_.back().key);
        if (!madeWay_.contains(hash)) {
            madeWay_.insert(hash);
            madeWayOrder_.push_back(hash);
        }
        index_.remove(once_.back().key);
        once_.pop_back();
    }
    while (int(madeWayOrder_.size()) > remembered_) {
        madeWay_.remove(madeWayOrder_.front());
        madeWayOrder_.pop_front();
    }
}

bool PreparedStatements::ranBefore(const Key& key) {
    // A hash met by chance only moves a text to the other class.
    return takenOut_.remove(key) || madeWay_.contains(qHash(key));
}

void PreparedStatements::clear() {
    index_.clear();
    takenOut_.clear();
    madeWay_.clear();
    madeWayOrder_.clear();
    once_.clear();
    again_.clear();
}

}  // namespace db
