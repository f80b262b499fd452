#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Decimals of the schema's money and quantity columns (NUMERIC(19,5)).
constexpr int kNumericScale = 5;

// Converts a value read from the database into the program's form (date-time text in the
// stored form becomes a QDateTime). Readers of date columns apply it; other texts stay as
// they are.
QVariant normalisedValue(const QVariant& value);

// Null-aware conversions of one field's value: a null reads as the empty or zero value.
namespace field {
QString text(const QVariant& value);
double number(const QVariant& value);
qint64 integer(const QVariant& value);
bool flag(const QVariant& value);
QDateTime dateTime(const QVariant& value);
// Exact: a number read from the database (both drivers hand back binary floating point) is
// taken through its shortest decimal text and rounded, halves away from zero, to scale
// decimals; exact for up to 15 significant digits (ten whole digits at five decimals), as
// many as SQLite keeps.
inv::Decimal decimal(const QVariant& value, int scale = kNumericScale);
}  // namespace field

// The named readers of a row, shared by Recordset and Cursor. Row provides
// QVariant value(const QString& name) const, which throws for an unknown field.
template <typename Row>
class FieldReaders {
public:
    bool isNull(const QString& name) const { return row().value(name).isNull(); }
    QString text(const QString& name) const { return field::text(row().value(name)); }
    double number(const QString& name) const { return field::number(row().value(name)); }
    qint64 integer(const QString& name) const { return field::integer(row().value(name)); }
    bool flag(const QString& name) const { return field::flag(row().value(name)); }
    QDateTime dateTime(const QString& name) const { return field::dateTime(row().value(name)); }
    QDate date(const QString& name) const { return dateTime(name).date(); }
    // Money and quantities: exact, at the schema's scale unless told otherwise.
    inv::Decimal decimal(const QString& name, int scale = kNumericScale) const {
        return field::decimal(row().value(name), scale);
    }

private:
    const Row& row() const { return static_cast<const Row&>(*this); }
};

}  // namespace db
