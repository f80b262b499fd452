#pragma once

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {

// Where a record window's fields are stored: one row of a table, found by its key columns.
struct RecordLayout {
    QString table;
    QStringList keyColumns;  // none: the table's one row
    QStringList fields;  // empty: every column of the row
};

// A save refused because a field its user changed was changed meanwhile by another workstation
// or a posting: names the record, the field, what is stored now and what the user typed.
class RecordChanged : public inv::Error {
public:
    RecordChanged(const QString& record, const QString& field, const QVariant& stored, const QVariant& typed);
    const QString& field() const { return field_; }

protected:
    RecordChanged(const QString& record, const QString& description);

private:
    QString field_;
};

// A save refused because its record was deleted meanwhile by another workstation: names the
// record. Nothing is written; the window keeps the typing.
class RecordDeleted : public RecordChanged {
public:
    explicit RecordDeleted(const QString& record);
};

// What a record window read of its record and what its boxes showed of it, so that its save
// writes the fields its user changed and only those: a field the user did not touch keeps
// whatever is stored at the save. Fields are compared one by one (numbers as numbers, texts
// trimmed, a null as empty or zero), never by a stamp of the whole row, so a posting that moved
// one figure does not refuse a user who changed another.
class HeldRecord {
public:
    HeldRecord(RecordLayout layout, QString name);

    // Reads the record's fields (nothing is held when there is no row).
    void load(Connection& connection, const Params& key);
    bool holds() const { return holds_; }
    const QString& name() const { return name_; }
    const Params& key() const { return key_; }
    QVariant value(const QString& field) const { return values_.value(field.toLower()); }

    // What the window's boxes showed once it had loaded the record, as its save gives them (a
    // figure as its box rounds it, a default shown for an empty field): at the save a field that
    // still gives this was not changed by its user, whatever is stored. A field not given here
    // is compared with what was read.
    void setShown(const QVariantMap& window);
    // The field as the window showed it (else as read).
    QVariant shownValue(const QString& field) const;

    // Inside the save's transaction: locks the row and gives the window's values of the fields
    // its user changed (those that differ from what the window showed). Refuses with
    // RecordChanged when such a field's stored value differs both from what was read and from
    // the user's (the same value stored meanwhile is no conflict), and with RecordDeleted when
    // the row is gone. Nothing held: every value.
    QVariantMap changes(Connection& connection, const QVariantMap& window) const;
    // Writes fields to the held row.
    void write(Connection& connection, const QVariantMap& fields) const;
    // changes() then write(): the fields written.
    QVariantMap save(Connection& connection, const QVariantMap& window) const;

    // After the save commits, with the window's values as it saved them: its boxes show them,
    // and the fields its user changed hold them as read, so saving again is not refused (a
    // record held for the first time, a new one, is read as saved).
    void saved(Connection& connection, const Params& key, const QVariantMap& window);

private:
    RecordLayout layout_;
    QString name_;
    bool holds_ = false;
    Params key_;
    QVariantMap values_;  // by field name in lower case
    QVariantMap shown_;   // likewise
};

// Whether two values of one field are the same (numbers as numbers, dates as dates, texts
// trimmed; a null is empty text or zero).
bool sameFieldValue(const QVariant& a, const QVariant& b);

}  // namespace db
