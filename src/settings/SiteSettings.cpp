/*
 * Reads and writes the site settings row and the two default officers, and copies a save into the
 * run's shared state. A save runs in one retried transaction. It checks the right and that the row
 * exists, then saves the fields through the held record the window read. The officers are then
 * read under lock and written, an audit row is added, and the transaction commits. Only after the
 * commit is the held record told what was saved. RefreshSharedSiteSettings follows a Saved outcome
 * and rounds months the same way the save does.
 */
#include "settings/SiteSettings.h"

#include "business/clsEmployee.h"
#include "database/procedures/SettingsProcedures.h"
#include "database/procedures/ShellProcedures.h"
#include "database/rights/RequiredRight.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

#include <QLocale>
#include <cmath>

namespace settings {

namespace {

// Used for the save, the held record's shown value and the shared state alike, so all three agree:
// 1.236 months becomes 1.24.
double twoDecimals(double value) { return std::round(value * 100) / 100; }

// C locale, so the audit row reads 3.50 whatever the workstation's decimal separator.
QString numberText(double value) { return QLocale::c().toString(value, 'f', 2); }

const QString kRecordName = QStringLiteral("The system settings");

// With lock, the dialect's row-lock suffix is appended, so the officer rows stay locked until the
// caller's transaction ends. A type with no row leaves its code empty.
Signatories readSignatories(db::Connection& connection, bool lock) {
    db::Recordset rs = connection.open(
        QStringLiteral("SELECT OfficerType, EmployeeID FROM tbInvDefaultOfficer WHERE OfficerType IN (?, ?)") +
            (lock ? connection.dialect().forUpdate() : QString()),
        {int(database::OfficerType::Receiving), int(database::OfficerType::Validating)});
    Signatories officers;
    // The IN clause admits only the two types, so a row that is not Receiving fills the validating
    // officer. A second row of one type overwrites the first one read.
    for (; !rs.eof(); rs.moveNext())
        (rs.integer(QStringLiteral("OfficerType")) == int(database::OfficerType::Receiving)
             ? officers.receivingOfficerID
             : officers.validatingOfficerID) = rs.text(QStringLiteral("EmployeeID")).trimmed();
    return officers;
}

// The code to store for one officer: what its user typed, unless it is stored already. Another
// code stored since the window read the officer refuses the save.
std::optional<QString> officerToWrite(const QString& field, const std::optional<QString>& typed,
                                      const QString* read, const QString& stored) {
    // nullopt means nothing is written: the box was left as shown, or the typed code already
    // matches the stored one. Because of the second case, two workstations setting the same code
    // do not conflict.
    if (!typed || db::sameFieldValue(*typed, stored))
        return std::nullopt;
    // Without what the window read there is nothing to compare, and the typed code is written as
    // it stands.
    if (read && !db::sameFieldValue(*read, stored))
        throw db::RecordChanged(kRecordName, field, stored, typed->trimmed());
    return typed->trimmed();
}

// Sets the officers its user changed; the officers as they stand then. Their rows are locked,
// and the settings row, locked before them, keeps another System Settings save from setting an
// officer where there was none.
Signatories saveSignatories(db::Connection& connection, const SiteSettings& settings,
                            const std::optional<Signatories>& read) {
    // Read under lock inside the caller's transaction, after the settings row has been saved.
    const Signatories stored = readSignatories(connection, true);
    const std::optional<QString> receiving =
        officerToWrite(QStringLiteral("ReceivingOfficer"), settings.receivingOfficerID,
                       read ? &read->receivingOfficerID : nullptr, stored.receivingOfficerID);
    const std::optional<QString> validating =
        officerToWrite(QStringLiteral("ValidatingOfficer"), settings.validatingOfficerID,
                       read ? &read->validatingOfficerID : nullptr, stored.validatingOfficerID);
    database::sp_Inv_TagSignatories(connection, receiving, validating);
    // What now stands, whether written or kept, so the audit row names both officers.
    return {receiving.value_or(stored.receivingOfficerID), validating.value_or(stored.validatingOfficerID)};
}

}  // namespace

std::optional<SiteSettings> LoadSiteSettings() {
    const db::Recordset rs = session::SQLConnection().open(
        QStringLiteral("SELECT POMonthsToDeliver, SSL, isListCost, MinimumOrAverage FROM tbHospitalInfo"));
    // No settings row: nullopt, and the window keeps its controls in their design state.
    if (rs.isEmpty())
        return std::nullopt;
    SiteSettings settings;
    settings.deliveryMonths = rs.number(QStringLiteral("POMonthsToDeliver"));
    settings.ceilingBuffer = rs.number(QStringLiteral("SSL"));
    settings.listCost = rs.flag(QStringLiteral("isListCost"));
    settings.floorCeiling = rs.flag(QStringLiteral("MinimumOrAverage"));
    return settings;
}

Signatories LoadSignatories() { return readSignatories(session::SQLConnection(), false); }

db::HeldRecord HeldSiteSettings() {
    db::HeldRecord held({QStringLiteral("tbHospitalInfo"), {}, {}}, kRecordName);
    held.load(session::SQLConnection(), {});
    // Months are saved to two decimals: a stored figure of more, its box left as shown, is no change.
    if (held.holds())
        held.setShown({{QStringLiteral("POMonthsToDeliver"),
                        twoDecimals(held.value(QStringLiteral("POMonthsToDeliver")).toDouble())}});
    return held;
}

SaveOutcome SaveSiteSettings(db::HeldRecord& held, const SiteSettings& settings,
                             const std::optional<Signatories>& officersRead) {
    db::Connection& connection = session::SQLConnection();
    // A save that met another workstation's work, or a table another session changed, runs once more.
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        database::requireRight(connection, database::Right::SystemSettings);
        // Counted inside the transaction after the right check. A row deleted since the window
        // read it gives NoSettingsRow, and since the transaction is not committed, nothing is
        // written.
        if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbHospitalInfo")).toInt() == 0)
            return SaveOutcome::NoSettingsRow;
        // Rounded once and used for both the stored field and the audit text, so the two agree.
        const double months = twoDecimals(settings.deliveryMonths);
        const QVariantMap fields = {{QStringLiteral("POMonthsToDeliver"), months},
                                    {QStringLiteral("MinimumOrAverage"), settings.floorCeiling ? 1 : 0},
                                    {QStringLiteral("SSL"), settings.ceilingBuffer},
                                    {QStringLiteral("isListCost"), settings.listCost ? 1 : 0}};
        // The settings row is saved first, so its lock is held before saveSignatories reads and
        // locks the officer rows.
        held.save(connection, fields);
        const Signatories officers = saveSignatories(connection, settings, officersRead);
        // Logs the officers as they stand after the save, changed or not.
        shell::SaveUserLog(QStringLiteral("Save System Settings.. Delivery %1 Mode %2 Ceiling %3 ListCost %4 RO %5 VO %6")
                               .arg(numberText(months), settings.floorCeiling ? QStringLiteral("1") : QStringLiteral("0"),
                                    numberText(settings.ceilingBuffer),
                                    settings.listCost ? QStringLiteral("1") : QStringLiteral("0"),
                                    officers.receivingOfficerID, officers.validatingOfficerID));
        transaction.commit();
        // Told only after the commit. A throw before it leaves the held record as read, so a retry
        // compares with the same values.
        held.saved({}, fields);
        return SaveOutcome::Saved;
    });
}

void RefreshSharedSiteSettings(const SiteSettings& settings) {
    // Same rounding as the save, so the shared figure matches the stored one.
    session::current().gPOMonthsToDeliver = twoDecimals(settings.deliveryMonths);
    session::current().gSSL = settings.ceilingBuffer;
    session::current().gIsListCost = settings.listCost;
    session::current().gMinimumOrAverage = settings.floorCeiling;
    // Mode 2 for floor-and-ceiling, 1 for minimum stock.
    session::current().gComputationMode = settings.floorCeiling ? 2 : 1;
    if (!shell::gEmployee)
        shell::gEmployee = std::make_shared<business::clsEmployee>();
    business::clsEmployee& officers = *shell::gEmployee;
    // An officer taken away must not linger: the reload keeps what it finds no row for.
    officers.ReceivingOfficerID.clear();
    officers.ReceivingOfficer.clear();
    officers.ValidatingOfficerID.clear();
    officers.ValidatingOfficer.clear();
    // Fills the cleared fields again from the database.
    officers.GetDefaultEmployee();
}

}  // namespace settings
