#pragma once

#include "platform/db/FieldNames.h"
#include "platform/db/FieldValue.h"
#include "platform/db/ResultColumns.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;

namespace db {

class Connection;

// A forward-only read of a large result (Connection::stream): rows are fetched one at a time
// and only the current one is held, so a 2-million-row stock card reads in constant memory.
// Fields are found by name (case-insensitive) or index, with Recordset's readers and its
// reading of dates.
//
//     db::Cursor rows = connection.stream("SELECT ItemID, Quantity FROM ...", {location});
//     while (rows.next())
//         total += rows.decimal("Quantity");
//
// The connection runs nothing else until the cursor is read to the end, closed or dropped
// (on PostgreSQL another statement would cut the stream short): collect what the loop must
// write, or read with a second connection. A cursor must not outlive its connection.
class Cursor : public FieldReaders<Cursor> {
public:
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    // Moves to the next row; false after the last one, when the cursor closes itself. A
    // failure while fetching throws, one for want of memory too (and closes the cursor).
    bool next();
    // Stops reading early; the connection is free again.
    void close();
    bool isOpen() const { return query_ != nullptr; }

    int fieldCount() const { return columns_.count(); }
    // The name the driver reported (PostgreSQL folds unquoted names to lower case).
    QString fieldName(int index) const { return columns_.names().value(index); }
    // -1 when the result has no such field.
    int fieldIndex(const QString& name) const;

    // Values of the current row. An unknown field, or no current row, throws.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;

private:
    friend class Connection;
    // values: how many the statement was run with (Connection::release).
    Cursor(Connection& connection, std::unique_ptr<QSqlQuery> query, QString sql, int values);
    // A row or value beyond the workstation's memory: the read stops with a plain message.
    [[noreturn]] void failWithoutMemory();

    Connection* connection_ = nullptr;
    std::unique_ptr<QSqlQuery> query_;
    QString sql_;
    int values_ = 0;
    bool ended_ = false;  // read to its last row without fault: kept prepared once closed
    ResultColumns columns_;
    FieldNames names_;
    // The names asked for, in the order first asked, with their fields: a loop reads the fields
    // of every row in the same order, so the name after the last one asked is tried first, and
    // an exact match costs less than finding the name again ignoring case.
    struct AskedName {
        QString name;
        int index;
    };
    mutable std::vector<AskedName> asked_;
    mutable size_t nextAsked_ = 0;
    bool onRow_ = false;
};

}  // namespace db
