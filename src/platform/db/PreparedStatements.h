#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <list>
#include <optional>
#include <utility>

namespace db {

// The statements with values that one connection ran, kept prepared by their text: run again,
// a statement sends its values alone (on PostgreSQL one round trip, where a new query prepares,
// executes and frees). Beyond a bound the least recently used is let go.
//
// A statement is taken out while it runs and kept again only once it ended well and finished,
// so no query is handed out twice or in a state that a failure left. A schema changed on the
// connection makes every kept statement stale: the names in its text may now mean other tables
// (a private copy made since hides the shared one), so it is prepared anew.
class PreparedStatements {
public:
    explicit PreparedStatements(int capacity) : capacity_(capacity) {}
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    // The query kept for this text and number of values, taken out; none when there is none or
    // it is stale (then it is freed).
    std::optional<QSqlQuery> take(const QString& sql, int values);
    // Keeps a query that ran and finished, for the next run of its text.
    void keep(const QString& sql, int values, QSqlQuery&& query);
    void schemaChanged() { ++schema_; }
    // Frees every query: before the connection closes or opens again.
    void clear();

private:
    using Key = std::pair<QString, int>;
    struct Entry {
        Key key;
        int schema;
        QSqlQuery query;
    };

    int capacity_;
    int schema_ = 0;
    std::list<Entry> entries_;  // the most recently kept first
    QHash<Key, std::list<Entry>::iterator> index_;
};

}  // namespace db
