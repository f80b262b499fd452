/*
 * Batches rows for one table and sends each batch as one statement. On PostgreSQL it goes through
 * the connection's COPY as tab-separated lines; otherwise it is an INSERT over rowsFromJson that
 * reads one bound JSON text. Rows gather in pending_ until kRowsPerBatch of them fill a batch or
 * finish() is called; written_ counts only rows whose batch was sent.
 */
#include "platform/db/BulkInsert.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include "platform/db/RowValues.h"

#include <utility>
#include <exception>

namespace db {

namespace {

// Rows per batch: large enough that the cost of a statement no longer shows, small enough that
// a batch stays a few megabytes.
constexpr int kRowsPerBatch = 5000;

}  // namespace

BulkInsert::BulkInsert(Connection& connection, QString table, QStringList columns)
    : connection_(connection), table_(std::move(table)), columns_(std::move(columns)),
      copies_(connection.dialect().backend() == Backend::PostgreSQL) {
    if (columns_.isEmpty())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("A bulk insert into %1 names no column.").arg(table_));
    // Without COPY, every column is read from the JSON as text, and the statement is built once
    // here and reused for every batch.
    if (!copies_) {
        std::vector<JsonColumn> read;
        for (const QString& column : columns_)
            read.push_back({column, JsonType::Text});
        statement_ = QStringLiteral("INSERT INTO %1 (%2) %3")
                         .arg(table_, columns_.join(QStringLiteral(", ")), connection_.dialect().rowsFromJson(read));
    }
}

BulkInsert::~BulkInsert() {
    // This check runs only in debug builds; pending rows are tolerated while an exception unwinds
    // the stack.
    Q_ASSERT_X(pendingRows_ == 0 || std::uncaught_exceptions() > 0, "BulkInsert",
               "finish() was not called");
}

void BulkInsert::add(const QVariantList& values) {
    if (values.size() != columns_.size())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("A row for %1 has %2 values for %3 columns.")
                             .arg(table_)
                             .arg(values.size())
                             .arg(columns_.size()));
    const RowFormat format = copies_ ? RowFormat::Copy : RowFormat::Json;
    if (!copies_)
        pending_ += pendingRows_ == 0 ? "[[" : ",[";
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            pending_ += copies_ ? '\t' : ',';
        appendRowValue(pending_, values[i], format, table_);
    }
    pending_ += copies_ ? '\n' : ']';
    // The 5000th add sends the batch, so pending_ never holds more than one batch.
    if (++pendingRows_ == kRowsPerBatch)
        flush();
}

void BulkInsert::finish() { flush(); }

void BulkInsert::flush() {
    if (pendingRows_ == 0)
        return;
    // The batch leaves the writer before it is sent: a failed statement takes its rows along.
    const QByteArray batch = std::exchange(pending_, QByteArray());
    const int rows = std::exchange(pendingRows_, 0);
    if (copies_)
        connection_.copyRows(table_, columns_, batch);
    else
        connection_.execute(statement_, {QString::fromUtf8(batch + ']')});
    // Rows are counted only after the send returns.
    written_ += rows;
}

}  // namespace db
