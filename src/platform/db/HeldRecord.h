#pragma once

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {

// Where a record window's fields are stored: one row of a table, found by its key columns.
struct RecordLayout {
    QString table;
    QStringList keyColumns;  // none: the table's one row
    QStringList fields;  // empty: every column of the row
    // A row that a save makes when it is missing (a user's rights): read missing, it is an empty
    // row, every field null, and its save makes it and writes the fields its user changed.
    bool madeLazily = false;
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

// A save refused because the record it adds was added meanwhile by another workstation under
// the same key: names the record. Nothing is written; the window keeps the typing.
class RecordAdded : public RecordChanged {
public:
    explicit RecordAdded(const QString& record);
};

// What a record window read of its record and what its boxes showed of it, so that its save
// writes the fields its user changed and only those: a field the user did not touch keeps
// whatever is stored at the save. Fields are compared one by one (numbers as numbers, texts
// trimmed, a null as empty or zero), never by a stamp of the whole row, so a posting that moved
// one figure does not refuse a user who changed another.
class HeldRecord {
public:
    HeldRecord(RecordLayout layout, QString name);

    // Reads the record's fields. Without a row nothing is held: the record is one the window
    // adds under key (a row made lazily is held as read empty).
    void load(Connection& connection, const Params& key);
    // A record the window adds under key (none: a key its save takes), nothing read: its save
    // inserts it and never takes a row of that key stored meanwhile as what it read.
    void holdNew(const Params& key);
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
    // the row is gone. A row made lazily that was read missing is made first when a field
    // changed. Nothing held: every value, refused with RecordAdded when a row of the key is
    // stored.
    QVariantMap changes(Connection& connection, const QVariantMap& window) const;
    // Writes fields to the held row; nothing held: inserts the row under the key with them,
    // refused with RecordAdded when one of that key is stored.
    void write(Connection& connection, const QVariantMap& fields) const;
    // changes() then write(): the fields written.
    QVariantMap save(Connection& connection, const QVariantMap& window) const;

    // After the save commits, with the window's values as it saved them: its boxes show them,
    // and the fields its user changed hold them as read, so saving again is not refused (a new
    // record is held under key as saved).
    void saved(const Params& key, const QVariantMap& window);

private:
    // The fields whose value in window differs from what the window showed.
    QVariantMap typedChanges(const QVariantMap& window) const;
    // Whether the record's key is known (a new one's may be taken by its save).
    bool hasKey() const;
    ColumnValues keyValues() const;

    RecordLayout layout_;
    QString name_;
    bool holds_ = false;
    bool missing_ = false;  // a row made lazily, read missing: held as an empty row
    Params key_;
    QVariantMap values_;  // by field name in lower case
    QVariantMap shown_;   // likewise
};

// Whether two values of one field are the same (numbers as numbers, dates as dates, texts
// trimmed; a null is empty text or zero).
bool sameFieldValue(const QVariant& a, const QVariant& b);

}  // namespace db
