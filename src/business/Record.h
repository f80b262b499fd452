#pragma once

#include "business/BusinessObject.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace business {

// One column of a class's table: how it is copied into the record and, for a column the class
// saves, the value it is written with.
template <class Fields>
struct Column {
    QString name;
    std::function<void(Fields&, const db::Recordset&)> read;
    std::function<QVariant(const Fields&)> value;  // empty for a column that is only read
};

template <class Fields>
using ColumnMap = std::vector<Column<Fields>>;

// Column declarations: the column's name, the member it fills and the value a null reads as.
namespace columns {

template <class F>
Column<F> text(const char* name, QString F::*member, const QString& nullAs = QString()) {
    const QString column = QString::fromLatin1(name);
    return {column,
            [=](F& f, const db::Recordset& rs) {
                f.*member = rs.isNull(column) ? nullAs : rs.text(column);
            },
            [=](const F& f) { return QVariant(f.*member); }};
}

template <class F>
Column<F> number(const char* name, double F::*member) {
    const QString column = QString::fromLatin1(name);
    return {column, [=](F& f, const db::Recordset& rs) { f.*member = rs.number(column); },
            [=](const F& f) { return QVariant(f.*member); }};
}

// A quantity or other figure read exactly, at the scale the schema keeps.
template <class F>
Column<F> decimal(const char* name, inv::Decimal F::*member, int scale = db::kNumericScale) {
    const QString column = QString::fromLatin1(name);
    return {column, [=](F& f, const db::Recordset& rs) { f.*member = rs.decimal(column, scale); },
            [=](const F& f) { return QVariant::fromValue(f.*member); }};
}

// A money amount: fixed point with four decimals.
template <class F>
Column<F> money(const char* name, inv::Decimal F::*member) {
    return decimal(name, member, 4);
}

template <class F>
Column<F> whole(const char* name, int F::*member, int nullAs = 0) {
    const QString column = QString::fromLatin1(name);
    return {column,
            [=](F& f, const db::Recordset& rs) {
                f.*member = rs.isNull(column) ? nullAs : int(rs.integer(column));
            },
            [=](const F& f) { return QVariant(f.*member); }};
}

template <class F>
Column<F> whole(const char* name, qint64 F::*member) {
    const QString column = QString::fromLatin1(name);
    return {column, [=](F& f, const db::Recordset& rs) { f.*member = rs.integer(column); },
            [=](const F& f) { return QVariant(f.*member); }};
}

// A flag: any nonzero value is true, a null false; written as 1 or 0.
template <class F>
Column<F> flag(const char* name, bool F::*member) {
    const QString column = QString::fromLatin1(name);
    return {column, [=](F& f, const db::Recordset& rs) { f.*member = rs.flag(column); },
            [=](const F& f) { return QVariant(f.*member ? 1 : 0); }};
}

// A date and time; a null reads as the empty (zero) date.
template <class F>
Column<F> dateTime(const char* name, QDateTime F::*member) {
    const QString column = QString::fromLatin1(name);
    return {column, [=](F& f, const db::Recordset& rs) { f.*member = rs.dateTime(column); },
            [=](const F& f) { return QVariant(f.*member); }};
}

// The same column, only read (never written by the class).
template <class F>
Column<F> readOnly(Column<F> column) {
    column.value = nullptr;
    return column;
}

}  // namespace columns

// A business object whose members are one record (Fields, whose default state is the
// object's initial state) declared by a column map. A reset puts every member back.
template <class Fields>
class Record : public BusinessObject {
protected:
    using BusinessObject::BusinessObject;

    // The class's columns, in the order the load copies them.
    virtual const ColumnMap<Fields>& columnMap() const = 0;

    void reset() override {
        fields_ = Fields{};
        releaseRelated();
    }
    void fill(const db::Recordset& rs) override {
        for (const auto& column : columnMap())
            column.read(fields_, rs);
    }
    // The saved columns other than the key, with their values.
    ColumnValues savedValues(const QString& keyColumn) const {
        ColumnValues values;
        for (const auto& column : columnMap())
            if (column.value && column.name.compare(keyColumn, Qt::CaseInsensitive) != 0)
                values.emplace_back(column.name, column.value(fields_));
        return values;
    }

    Fields fields_;
};

}  // namespace business
