/*
 * Shared helpers for business objects: deciding which failures pass unchanged, naming an error
 * source, reaching a connection, loading one record by key, saving one row by update or insert,
 * and rounding and parsing codes. loadRecord leaves fetching to the caller's function and filling
 * to the object's fill and reset. saveRow does its check and its write inside one db::Transaction
 * that is committed at the end.
 */
#include "business/BusinessObject.h"

#include "business/ClassError.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "platform/db/HeldRecord.h"
#include "session/Session.h"

#include <QStringList>

namespace business {

namespace {
const char* kindText(MemberKind kind) {
    switch (kind) {
    case MemberKind::PropertyGet:
        return "Property Get";
    case MemberKind::PropertyLet:
        return "Property Let";
    case MemberKind::PropertySet:
        return "Property Set";
    case MemberKind::Method:
        break;
    }
    return "Method";
}
}  // namespace

// True for a Refused, a db::RecordChanged, or an inv::Error whose kind is NoRight, Conflict or
// Connection; any other exception, including an inv::Error of another kind, gives false.
bool passesUnchanged(const std::exception& failure) {
    const auto* error = dynamic_cast<const inv::Error*>(&failure);
    return dynamic_cast<const Refused*>(&failure) || dynamic_cast<const db::RecordChanged*>(&failure) ||
           (error && (error->kind() == inv::ErrorKind::NoRight || error->kind() == inv::ErrorKind::Conflict ||
                      error->kind() == inv::ErrorKind::Connection));
}

db::Connection& BusinessObject::activeConnection() const {
    // A missing connection is reported as error -1 with the class name as its source.
    if (!connection_)
        throw inv::Error(-1, className_, QStringLiteral("The object has no database connection."));
    return *connection_;
}

db::Connection& BusinessObject::signedOnConnection() { return session::SQLConnection(); }

// For example, class clsItem, member Code and PropertyLet give "clsItem:Code Property Let";
// "Method" is also the text for any value outside the switch.
QString BusinessObject::source(const QString& member, MemberKind kind) const {
    return QStringLiteral("%1:%2 %3").arg(className_, member, QLatin1String(kindText(kind)));
}

void BusinessObject::raiseClassError(const QString& member, MemberKind kind,
                                     const std::exception& cause) const {
    // The caller sees only the class error; keep the cause for whoever reads the log.
    qWarning("%s: %s", qPrintable(source(member, kind)), cause.what());
    RaiseError(kBusinessObjectError, source(member, kind));
}

bool BusinessObject::loadRecord(bool sameKey, bool emptyKey,
                                const std::function<db::Recordset()>& fetch, LoadRules rules) {
    // The same-key shortcut returns true before anything is released or fetched. Otherwise related
    // objects are released first. An empty key resets and returns rules.emptyKeySucceeds without
    // fetching, an empty result resets and returns false, and only the first row fills the object.
    if (rules.sameKeyShortcut && sameKey)
        return true;
    releaseRelated();
    if (emptyKey) {
        reset();
        return rules.emptyKeySucceeds;
    }
    db::Recordset rs = fetch();
    if (rs.isEmpty()) {
        reset();
        return false;
    }
    rs.moveFirst();
    fill(rs);
    return true;
}

bool BusinessObject::loadChosen(const QString& chosenCode,
                                const std::function<bool(const QString&)>& load) {
    // An empty code returns false without calling load.
    if (chosenCode.isEmpty())
        return false;
    return load(chosenCode);
}

QVariant saveRow(db::Connection& connection, const QString& table, const QString& keyColumn,
                 const QVariant& key, const ColumnValues& updateValues,
                 const ColumnValues& insertValues, const std::function<QVariant()>& newKey,
                 const db::HeldRecord* held) {
    db::Transaction transaction(connection);
    // A held record that still holds is saved through it with the update values only, and the key
    // comes back unchanged.
    if (held && held->holds()) {
        held->save(connection, fieldMap(updateValues));
        transaction.commit();
        return key;
    }
    // Existence is a SELECT of the key column by the key.
    const bool exists =
        !connection
             .open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(keyColumn, table), {key})
             .isEmpty();
    // A record a window adds is inserted: a row of its key stored meanwhile is not the user's.
    if (exists && held)
        throw db::RecordAdded(held->name());
    QVariant savedKey = key;
    if (exists) {
        QStringList assignments;
        db::Params params;
        // Parameters follow the order of updateValues, with the key last: {Name "A", Price 2} for
        // key 7 in Id gives "UPDATE t SET Name = ?, Price = ? WHERE Id = ?" with A, 2, 7.
        for (const auto& [column, value] : updateValues) {
            assignments << column + QStringLiteral(" = ?");
            params << value;
        }
        params << key;
        connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(table, assignments.join(QStringLiteral(", ")), keyColumn),
                           params);
    } else {
        // When newKey is given, its value replaces the key both for the insert and for the return;
        // the key column comes first in the row.
        if (newKey)
            savedKey = newKey();
        ColumnValues row{{keyColumn, savedKey}};
        row.insert(row.end(), insertValues.begin(), insertValues.end());
        // With a held record the insert goes through insertNewRow on the key column, and a false
        // return becomes RecordAdded.
        if (!held)
            db::insertRow(connection, table, row);
        else if (!db::insertNewRow(connection, table, {keyColumn}, row))
            throw db::RecordAdded(held->name());
    }
    transaction.commit();
    return savedKey;
}

QVariantMap fieldMap(const ColumnValues& values) {
    QVariantMap fields;
    // A duplicate column keeps its last value, since QVariantMap::insert replaces.
    for (const auto& [column, value] : values)
        fields.insert(column, value);
    return fields;
}

double roundTo(double value, int decimals) {
    // Halves round away from zero, so 2.5 at 0 decimals gives 3 and -2.5 gives -3.
    return inv::Decimal::fromDouble(value).roundedHalfAwayFromZero(decimals).toDouble();
}

qint64 codeNumber(const QString& code) {
    bool ok = false;
    // Spaces around the number are ignored, so " 42 " gives 42; an empty, non-numeric or
    // out-of-range code fails toLongLong and is reported with the code as given.
    const qint64 number = code.trimmed().toLongLong(&ok);
    if (!ok)
        throw inv::Error(-1, QStringLiteral("Code"),
                         QStringLiteral("'%1' is not a whole number.").arg(code));
    return number;
}

}  // namespace business
