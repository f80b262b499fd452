#include "platform/db/PreparedStatements.h"

namespace db {

std::optional<QSqlQuery> PreparedStatements::take(const QString& sql, int values) {
    const auto found = index_.constFind(Key(sql, values));
    if (found == index_.cend())
        return std::nullopt;
    const auto entry = found.value();
    index_.erase(found);
    std::optional<QSqlQuery> query;
    if (entry->schema == schema_)
        query.emplace(std::move(entry->query));
    entries_.erase(entry);
    return query;
}

void PreparedStatements::keep(const QString& sql, int values, QSqlQuery&& query) {
    Key key(sql, values);
    if (const auto kept = index_.constFind(key); kept != index_.cend()) {
        entries_.erase(kept.value());
        index_.erase(kept);
    }
    entries_.push_front(Entry{key, schema_, std::move(query)});
    index_.insert(std::move(key), entries_.begin());
    while (int(entries_.size()) > capacity_) {
        index_.remove(entries_.back().key);
        entries_.pop_back();
    }
}

void PreparedStatements::clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace db
