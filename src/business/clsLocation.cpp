/*
 * Reads and writes one stock location row of tbInvLocation, mapping its columns onto
 * LocationFields through a static column map. LoadLocation queries the active connection and fills
 * the fields through loadRecord. Update checks the location-table right inside a transaction,
 * writes the mapped columns, takes a new number from db::nextNumber over LocationID cast to an
 * integer when the code is new, and records what it wrote as the saved fields only after the
 * commit.
 */
#include "business/clsLocation.h"

#include "business/ErrorReporting.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Numbering.h"

namespace business {

namespace {
const QString kTable = QStringLiteral("tbInvLocation");
const QString kKey = QStringLiteral("LocationID");
}  // namespace

clsLocation::clsLocation() : Record(QStringLiteral("clsLocation")) {}

const ColumnMap<LocationFields>& clsLocation::columnMap() const {
    using F = LocationFields;
    // Built on the first call and shared by every instance; where a third argument is given, it
    // repeats the field's initial value in LocationFields ("A" for Status, 1 for the two inverted
    // flags).
    static const ColumnMap<F> map = {
        columns::text("LocationID", &F::Code),
        columns::text("Location", &F::Description),
        columns::text("Status", &F::Status, QStringLiteral("A")),
        columns::whole("IsWareHouse", &F::IsWareHouse, 1),
        columns::whole("isDispensingArea", &F::isDispensingArea, 1),
        columns::flag("AllowOrder", &F::AllowedForPO),
        columns::text("RRPrefix", &F::RRPrefix),
        columns::text("POPrefix", &F::POPrefix),
        columns::flag("isPirvanPrice", &F::IsPirvanPrice),
        columns::number("MarkUp", &F::MarkUp),
        columns::flag("ExcludePriceUpdate", &F::ExcludePriceUpdate),
    };
    return map;
}

bool clsLocation::LoadLocation(const QString& LocationID) {
    return guarded(QStringLiteral("LoadLocation"), [&] {
        return loadRecord(false, false, [&] {
            return activeConnection().open(
                QStringLiteral("SELECT * FROM tbInvLocation WHERE LocationID = ?"), {LocationID});
        }, LoadRules{false, true});
    });
}

// Uses the same savedValues(kKey) list that Update writes to an existing row, so the trimming
// Update applies only to inserts does not appear here.
QVariantMap clsLocation::heldFields() const { return fieldMap(savedValues(kKey)); }

bool clsLocation::Update() {
    try {
        db::Connection& c = activeConnection();
        // The rights check, the numbering and the save all run inside this transaction, and only
        // the commit below makes them final.
        db::Transaction transaction(c);
        // A user without the LocationTable right leaves through the catch below before any column
        // is built.
        database::requireRight(c, database::Right::LocationTable);
        const ColumnValues updateValues = savedValues(kKey);
        // Insert and update lists start out the same and differ only in Location: for example, "
        // Main " is inserted as "Main" but updated as "  Main ".
        ColumnValues insertValues = updateValues;
        // A new location's name is stored trimmed; an edited one as held.
        for (auto& [column, value] : insertValues)
            if (column == QStringLiteral("Location"))
                value = fields_.Description.trimmed();
        // saveRow returns the key the row ended up under, and it replaces Code, so a new
        // location's number reaches the caller.
        fields_.Code = saveRow(c, kTable, kKey, fields_.Code, updateValues, insertValues, [&] {
                           return QVariant(QString::number(db::nextNumber(
                               c, kTable, QStringLiteral("CAST(LocationID AS INTEGER)"))));
                       }, heldRecord()).toString();
        transaction.commit();
        // Runs only after the commit, so a save that throws leaves the earlier saved fields as
        // they were.
        setSavedFields(fieldMap(updateValues));
        return true;
    } catch (const std::exception& e) {
        // Exceptions that passesUnchanged selects are rethrown untouched; every other exception
        // goes through the report below.
        if (passesUnchanged(e))
            throw;
        // An inv::Error supplies its own description, and any other exception falls back to
        // what().
        const auto* error = dynamic_cast<const inv::Error*>(&e);
        // The raise is handed over as a callback, so the class error names Update as a method and
        // carries the original exception.
        reportThenRaise(error ? error->description() : QString::fromUtf8(e.what()),
                        [&] { raiseClassError(QStringLiteral("Update"), MemberKind::Method, e); });
    }
}

}  // namespace business
