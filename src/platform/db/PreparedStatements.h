#pragma once

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <deque>
#include <list>
#include <optional>
#include <utility>

namespace db {

// The statements with values that one PostgreSQL connection ran, kept prepared by their text: run
// again, a statement sends its values alone (one round trip, where a new query prepares, executes
// and frees). SQLite keeps none (Dialect::keepsStatements).
//
// Texts are kept in two classes. A text run once waits among the texts run once, where a text
// built for one call (a list of marks of its own length) soon makes way for the next. A text run
// again (a posting's, a window's), also after it made way, moves to the texts run again, which
// those run once never push out; beyond their bound the least recently used goes back among
// those run once.
//
// A statement is taken out while it runs and kept again only once it ended well and finished,
// so no query is handed out twice or in a state that a failure left. A schema changed on the
// connection, or by another session (as the server tells), makes every
// kept statement stale: the names in its text may now mean other tables (a private copy made
// since hides the shared one), or give other columns, so it is prepared anew.
class PreparedStatements {
public:
    // Texts that made way are remembered (by a hash of their text) up to `remembered` of them.
    PreparedStatements(int onceCapacity, int againCapacity, int remembered)
        : onceCapacity_(onceCapacity), againCapacity_(againCapacity), remembered_(remembered) {}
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
    using Entries = std::list<Entry>;  // the most recently kept first

    // Moves the least recently kept entries beyond the bounds: from those run again to those run
    // once, and from those out (remembered).
    void trim();
    // Whether the text ran before: taken out to run again now, or remembered since it made way.
    bool ranBefore(const Key& key);

    int onceCapacity_;
    int againCapacity_;
    int remembered_;
    int schema_ = 0;
    Entries once_;
    Entries again_;
    QHash<Key, std::pair<Entries*, Entries::iterator>> index_;
    QSet<Key> takenOut_;              // texts running again now
    QSet<size_t> madeWay_;            // hashes of texts that made way
    std::deque<size_t> madeWayOrder_; // the same, the oldest first
};

}  // namespace db
