#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

class Connection;

// Writes many rows into one table. Rows are gathered and sent a few thousand at a time: on
// SQLite as one INSERT whose values arrive as one bound JSON text, on PostgreSQL as one COPY;
// either way one statement per batch instead of one per row and value, with nothing of the
// values spliced into the SQL. A value lands as it would when bound one by one (nulls, dates as
// local date-times, a QDate as midnight, flags as 0/1, texts as given). finish() sends the rest
// and must be called before the writer is dropped (rows still pending then are not written).
// Run it inside the caller's transaction, for speed and for all-or-nothing.
class BulkInsert {
public:
    BulkInsert(Connection& connection, QString table, QStringList columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row's values, in the order of the columns.
    void add(const QVariantList& values);
    // Writes the rows still pending.
    void finish();

    qint64 rowsWritten() const { return written_; }

private:
    void flush();

    Connection& connection_;
    QString table_;
    QStringList columns_;
    bool copies_;        // PostgreSQL: the batch goes through COPY
    QString statement_;  // SQLite: the INSERT that reads the batch
    QByteArray pending_; // the batch in its form, a JSON array still open at the end
    int pendingRows_ = 0;
    qint64 written_ = 0;
};

}  // namespace db
