/*
 * Saves a record window optimistically, field by field. load reads the row into lower-cased
 * values, and setShown records what the boxes showed. At a save, changes() locks the row with the
 * dialect's forUpdate clause and picks the fields whose window value differs from what was shown.
 * It refuses when another writer changed one of them. write() then updates only those fields, or
 * inserts the row when nothing is held, and saved() folds the written values into what was read,
 * so the next save compares against them.
 */
#include "platform/db/HeldRecord.h"

#include "platform/core/ControlCharacters.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/InsertRow.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace db {

namespace {

// Bool counts as a number, so true compares equal to a stored 1.
bool isNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return value.metaType() == QMetaType::fromType<inv::Decimal>();
    }
}

bool isDate(const QVariant& value) {
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// A value as a message shows it: stored by anyone, its control characters, line breaks and
// reordering characters are written out, so that it shows as it is, on one line.
QString shown(const QVariant& value) {
    // Numbers show as the rounded decimal rather than a double's own text.
    if (isNumber(value))
        return field::decimal(value).toString();
    // Normalised so that a stored date-time text shows in the ISO form field::text writes.
    return inv::withControlCharactersShown(field::text(normalisedValue(value)).trimmed(), inv::LineBreaks::Shown);
}

// A number, as a numeric column holds it; a null or blank text is zero.
std::optional<inv::Decimal> asNumber(const QVariant& value) {
    // A null becomes decimal zero here.
    if (isNumber(value) || value.isNull())
        return field::decimal(value);
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return inv::Decimal();
    const std::optional<inv::Decimal> parsed = inv::Decimal::parse(text);
    // No number: sameFieldValue then falls back to dates or trimmed text.
    if (!parsed)
        return std::nullopt;
    // The same scale as field::decimal, so "1.000001" and 1.0 compare equal.
    return parsed->rounded(kNumericScale, inv::Rounding::HalfAwayFromZero);
}

QString keyCondition(const QStringList& keyColumns) {
    // No key columns: the condition matches the table's one row and key_ binds nothing.
    if (keyColumns.isEmpty())
        return QStringLiteral("1 = 1");
    // For {"a", "b"} this gives "a = ? AND b = ?", bound in key_'s order.
    return keyColumns.join(QStringLiteral(" = ? AND ")) + QStringLiteral(" = ?");
}

QString selectRow(const RecordLayout& layout) {
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(layout.fields.isEmpty() ? QStringLiteral("*") : layout.fields.join(QStringLiteral(", ")), layout.table,
             keyCondition(layout.keyColumns));
}

}  // namespace

RecordChanged::RecordChanged(const QString& record, const QString& field, const QVariant& stored,
                             const QVariant& typed)
    : inv::Error(-1, record,
                 QStringLiteral("%1: %2 was changed meanwhile to %3 (yours: %4): take it again.")
                     .arg(record, columnCaption(field), shown(stored), shown(typed))),
      field_(field) {}

RecordChanged::RecordChanged(const QString& record, const QString& description)
    : inv::Error(-1, record, description) {}

RecordDeleted::RecordDeleted(const QString& record)
    : RecordChanged(record, QStringLiteral("%1 has been deleted meanwhile and can no longer be saved.").arg(record)) {}

RecordAdded::RecordAdded(const QString& record)
    : RecordChanged(record, QStringLiteral("%1 was added on another workstation meanwhile: take it again.").arg(record)) {}

bool sameFieldValue(const QVariant& a, const QVariant& b) {
    if (isNumber(a) || isNumber(b)) {
        // Both sides must read as numbers: 5 and " 5.00 " are equal, and a null equals a blank
        // text and 0.
        const std::optional<inv::Decimal> x = asNumber(a), y = asNumber(b);
        if (x && y)
            return *x == *y;
    }
    // A stored date-time text and a QDateTime of the same moment compare as equal.
    if (isDate(normalisedValue(a)) || isDate(normalisedValue(b)))
        return field::dateTime(normalisedValue(a)) == field::dateTime(normalisedValue(b));
    return field::text(a).trimmed() == field::text(b).trimmed();
}

HeldRecord::HeldRecord(RecordLayout layout, QString name) : layout_(std::move(layout)), name_(std::move(name)) {}

void HeldRecord::load(Connection& connection, const Params& key) {
    // Read before holdNew clears the state, so a failing query leaves what was held.
    const Recordset row = connection.open(selectRow(layout_), key);
    holdNew(key);
    if (row.isEmpty()) {
        // Not made lazily: nothing held. Made lazily: held as an empty row, with missing_ set.
        holds_ = missing_ = layout_.madeLazily;
        return;
    }
    holds_ = true;
    for (int field = 0; field < row.fieldCount(); ++field)
        values_.insert(row.fieldName(field).toLower(), row.value(field));
}

void HeldRecord::holdNew(const Params& key) {
    holds_ = missing_ = false;
    key_ = key;
    values_.clear();
    shown_.clear();
}

void HeldRecord::setShown(const QVariantMap& window) {
    for (auto it = window.cbegin(); it != window.cend(); ++it)
        shown_.insert(it.key().toLower(), it.value());
}

QVariant HeldRecord::shownValue(const QString& field) const {
    const QString name = field.toLower();
    // contains() tells a field shown as null, which still overrides what was read, from one not
    // shown at all.
    return shown_.contains(name) ? shown_.value(name) : values_.value(name);
}

QVariantMap HeldRecord::typedChanges(const QVariantMap& window) const {
    QVariantMap typed;
    for (auto it = window.cbegin(); it != window.cend(); ++it)
        if (!sameFieldValue(it.value(), shownValue(it.key())))
            typed.insert(it.key(), it.value());
    return typed;
}

// With no key columns an empty key counts as known.
bool HeldRecord::hasKey() const { return key_.size() == layout_.keyColumns.size(); }

ColumnValues HeldRecord::keyValues() const {
    ColumnValues key;
    for (int i = 0; i < key_.size(); ++i)
        key.emplace_back(layout_.keyColumns.at(i), key_.at(i));
    return key;
}

QVariantMap HeldRecord::changes(Connection& connection, const QVariantMap& window) const {
    if (!holds()) {
        // The locked read finds a row stored under the key meanwhile; otherwise every window field
        // is new and returned.
        if (hasKey() && !connection.open(selectRow(layout_) + connection.dialect().forUpdate(), key_).isEmpty())
            throw RecordAdded(name_);
        return window;
    }
    const QVariantMap typed = typedChanges(window);
    if (missing_) {
        // A lazily made row nobody changed is neither made nor written.
        if (typed.isEmpty())
            return typed;
        // The key alone is inserted so that the locked read below finds the row.
        insertNewRow(connection, layout_.table, layout_.keyColumns, keyValues());
    }
    const Recordset row = connection.open(selectRow(layout_) + connection.dialect().forUpdate(), key_);
    if (row.isEmpty())
        throw RecordDeleted(name_);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        // Written even when stored alike meanwhile: the comparison forgives blanks, a null and
        // the last decimals, the row takes the value as the user gave it.
        const QVariant stored = row.value(it.key());
        // Read 10, typed 12: a stored 11 refuses the save, while a stored 12 or 10 lets it
        // through.
        if (!sameFieldValue(stored, value(it.key())) && !sameFieldValue(stored, it.value()))
            throw RecordChanged(name_, it.key(), stored, it.value());
    }
    return typed;
}

void HeldRecord::write(Connection& connection, const QVariantMap& fields) const {
    if (!holds()) {
        ColumnValues row = keyValues();
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            row.emplace_back(it.key(), it.value());
        // A false result is taken as a row of that key already stored.
        if (!insertNewRow(connection, layout_.table, layout_.keyColumns, row))
            throw RecordAdded(name_);
        return;
    }
    if (fields.isEmpty())
        return;
    QStringList sets;
    Params params;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(layout_.table, sets.join(QStringLiteral(", ")), keyCondition(layout_.keyColumns)),
                       params + key_);
}

QVariantMap HeldRecord::save(Connection& connection, const QVariantMap& window) const {
    // changes() throws before anything is written, so a refusal leaves the row untouched.
    const QVariantMap changed = changes(connection, window);
    write(connection, changed);
    return changed;
}

void HeldRecord::saved(const Params& key, const QVariantMap& window) {
    if (!holds()) {
        holdNew(key);
        // A new record becomes held under its saved key with nothing read, so every non-empty
        // window field counts as typed.
        holds_ = true;
    }
    const QVariantMap typed = typedChanges(window);
    // Once any field is written the row exists, so it is no longer held as missing.
    missing_ = missing_ && typed.isEmpty();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        values_.insert(it.key().toLower(), it.value());
    // The window's values become what was shown, after the typed ones became what was read.
    setShown(window);
}

}  // namespace db
