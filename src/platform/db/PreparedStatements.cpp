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
    if (entry->schema == schema_) {
        query.emplace(std::move(entry->query));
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
    Entries& entries = takenOut_.remove(key) ? again_ : once_;
    entries.push_front(Entry{key, schema_, std::move(query)});
    index_.insert(std::move(key), {&entries, entries.begin()});
    trim();
}

void PreparedStatements::trim() {
    while (int(again_.size()) > againCapacity_) {
        once_.splice(once_.begin(), again_, std::prev(again_.end()));
        index_[once_.front().key] = {&once_, once_.begin()};
    }
    while (int(once_.size()) > onceCapacity_) {
        index_.remove(once_.back().key);
        once_.pop_back();
    }
}

void PreparedStatements::clear() {
    index_.clear();
    takenOut_.clear();
    once_.clear();
    again_.clear();
}

}  // namespace db
