#pragma once

// Rows of a table as they were before a benchmark changed them, to be written back when it is
// done, so that the benchmarks after it measure the database as it was: every column of the rows
// a condition selects (or the columns named), numbers read exactly (as text).
#include "LeftAsFound.h"
#include "SameWork.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

class SavedRows {
public:
    // keys: the columns that find a row again; condition: an SQL condition on the table's columns
    // with its values; columns: those saved (every column when none are named).
    SavedRows(QSqlDatabase& database, QString table, QStringList keys, const QString& condition,
              const QVariantList& values, const QStringList& columns = {})
        : database_(database), table_(std::move(table)), keys_(std::move(keys)) {
        QSqlQuery query(database_);
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        const QString saved = columns.isEmpty() ? QStringLiteral("*") : (keys_ + columns).join(QStringLiteral(", "));
        if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(saved, table_, condition)))
            throw std::runtime_error("saving " + table_.toStdString() + ": " + query.lastError().text().toStdString());
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec())
            throw std::runtime_error("saving " + table_.toStdString() + ": " + query.lastError().text().toStdString());
        for (int column = 0; column < query.record().count(); ++column)
            columns_ << query.record().fieldName(column);
        while (query.next()) {
            QVariantList row;
            for (int column = 0; column < columns_.size(); ++column)
                row << query.value(column);
            rows_.push_back(row);
        }
    }

    int size() const { return int(rows_.size()); }
    QSqlDatabase& database() { return database_; }

    // Has the rows written back, in one transaction, when the run is done (or changes.putBack()
    // asks); what: the change, as a later run's refusal says it. The change's number.
    int putBackWhenDone(LeftAsFound& changes, const QString& what) const {
        return changes.changing(what, [rows = std::make_shared<SavedRows>(*this)] {
            inBareTransaction(rows->database(), [&] { rows->restore(); });
        });
    }

    // Writes every saved row back as it was, by its key; throws when a statement fails.
    void restore() {
        QStringList assignments;
        std::vector<int> keyColumns;
        for (int column = 0; column < columns_.size(); ++column) {
            if (keys_.contains(columns_[column], Qt::CaseInsensitive))
                keyColumns.push_back(column);
            else
                assignments << columns_[column] + QStringLiteral(" = ?");
        }
        QStringList where;
        for (int column : keyColumns)
            where << columns_[column] + QStringLiteral(" = ?");
        QSqlQuery update(database_);
        if (!update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(table_, assignments.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")))))
            throw std::runtime_error("restoring " + table_.toStdString() + ": " + update.lastError().text().toStdString());
        for (const QVariantList& row : rows_) {
            int place = 0;
            for (int column = 0; column < columns_.size(); ++column)
                if (std::find(keyColumns.begin(), keyColumns.end(), column) == keyColumns.end())
                    update.bindValue(place++, row[column]);
            for (int column : keyColumns)
                update.bindValue(place++, row[column]);
            if (!update.exec())
                throw std::runtime_error("restoring " + table_.toStdString() + ": " +
                                         update.lastError().text().toStdString());
        }
    }

private:
    QSqlDatabase& database_;
    QString table_;
    QStringList keys_;
    QStringList columns_;
    std::vector<QVariantList> rows_;
};

}  // namespace bench
