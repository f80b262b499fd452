/*
 * Loaders that fill DataCombo and QComboBox pick lists from queries and procedures on the session
 * connection. Data-bound loaders go through bind, which leaves the list untouched on an empty
 * result. bindShowingFirst also shows the first entry and stores its key in the tag. Code lists
 * pass through database::pickListEntries so their entries carry the key. LocationRows and
 * ItemClassRows are also used outside this file's loaders, and CheckLocationList writes the lookup
 * result back into a location list's tag.
 */
#include "shell/picklists/PickLists.h"

#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/LocationLookup.h"

#include <QComboBox>

namespace shell {

namespace {

// Rows with a null status count as active; only 'I' is excluded.
const QString kActive = QStringLiteral("(Status IS NULL OR NOT Status = 'I')");

void bind(DataCombo& list, const db::Recordset& rows, const QString& field) {
    // An empty result keeps the previous row source and entries.
    if (rows.isEmpty())
        return;
    list.setRowSource(rows);
    list.setListField(field);
}

// Shows the first entry and keeps its key in the tag.
void bindShowingFirst(DataCombo& list, const db::Recordset& rows, const QString& field) {
    // The tag is emptied first, so an empty result leaves it empty while the old entries stay.
    list.setTag(QString());
    if (rows.isEmpty())
        return;
    bind(list, rows, field);
    const QString first = rows.valueAt(0, rows.fieldIndex(field)).toString();
    list.setText(first);
    // The key is cut from the full first entry as read from the rows, not from the shown name.
    list.setTag(database::pickListKey(first));
}

}  // namespace

void LoadTerms(DataCombo& list) {
    try {
        // Ordering by TermsID after Terms keeps rows with the same name in a fixed order.
        bind(list,
             database::pickListEntries(session::SQLConnection().open(QStringLiteral(
                           "SELECT COALESCE(Terms, ''), COALESCE(TermsID, 0) FROM tbInvTerms "
                           "WHERE Status = 'A' ORDER BY Terms, TermsID")),
                       QStringLiteral("Terms")),
             QStringLiteral("Terms"));
    } catch (const inv::Error&) {
        ui::showMessage(QStringLiteral("Error loading Terms Table..."), ui::Icon::Critical);
    }
}

db::Recordset LocationRows(bool dispensingAreas, bool warehouses, bool allowOrder, bool userLocations) {
    db::Connection& connection = session::SQLConnection();
    // User locations come from the procedure keyed by the employee code, and every other flag is
    // ignored.
    if (userLocations)
        return database::sp_Inv_UserLocation(connection, session::current().gCurrentUser->EmployeeCode());
    QString condition;
    // Each condition ends in AND so that kActive completes the WHERE clause. For example,
    // warehouses alone gives "IsWareHouse = 0 AND (Status IS NULL OR NOT Status = 'I')", and no
    // mode leaves only kActive.
    if (warehouses && dispensingAreas)
        condition = QStringLiteral("(IsWareHouse = 0 OR isDispensingArea = 0) AND ");
    else if (warehouses)
        condition = QStringLiteral("IsWareHouse = 0 AND ");
    else if (dispensingAreas)
        condition = QStringLiteral("isDispensingArea = 0 AND ");
    else if (allowOrder)
        condition = QStringLiteral("AllowOrder = 1 AND ");
    return connection.open(QStringLiteral("SELECT Location, LocationID FROM tbInvLocation "
                                          "WHERE %1%2 ORDER BY Location")
                               .arg(condition, kActive));
}

void LoadLocation(DataCombo& list, bool dispensingAreas, bool selectDefault, bool warehouses,
                  bool allowOrder, bool userLocations) {
    // Emptied before any query, so a failure or a missing default leaves no earlier LocationID
    // behind.
    list.setTag(QString());
    try {
        bind(list, LocationRows(dispensingAreas, warehouses, allowOrder, userLocations), QStringLiteral("Location"));
        if (selectDefault) {
            const db::Recordset preset = session::SQLConnection().open(
                QStringLiteral("SELECT Location FROM tbInvLocation WHERE LocationID = ?"),
                {gDefaultLocation});
            if (!preset.isEmpty()) {
                list.setText(preset.text(QStringLiteral("Location")));
                list.setTag(gDefaultLocation);
            }
        }
    } catch (const inv::Error& error) {
        ui::showMessage(QStringLiteral("Called from: Sub LoadLocation -") + error.description());
    }
}

void LoadTransType(DataCombo& list) {
    bindShowingFirst(list, database::sp_Inv_PUTypeList_TransactionOnly(session::SQLConnection()),
                     QStringLiteral("TransType"));
}

void LoadCardType(DataCombo& list) {
    bindShowingFirst(list, database::sp_Inv_LoadCardType(session::SQLConnection()),
                     QStringLiteral("CardType"));
}

db::Recordset ItemClassRows() {
    return session::SQLConnection().open(
        QStringLiteral("SELECT ItemClassificationName, ItemClassificationID FROM tbInvClassification "
                       "WHERE Status = 'A' ORDER BY ItemClassificationName"));
}

void LoadItemClass(DataCombo& list) {
    list.setTag(QString());
    const QString field = QStringLiteral("ItemClassificationName");
    try {
        db::Connection& connection = session::SQLConnection();
        bind(list, database::pickListEntries(ItemClassRows(), field), field);
        // This query has no Status filter and lists starters by ID. setText matches the first
        // starter's full entry against the bound ones, and a starter that is not among the active
        // rows is put into the box as typed text.
        const db::Recordset starter = database::pickListEntries(
            connection.open(QStringLiteral("SELECT COALESCE(ItemClassificationName, ''), "
                                           "COALESCE(ItemClassificationID, '') FROM tbInvClassification "
                                           "WHERE Starter = 1 ORDER BY ItemClassificationID")),
            field);
        if (!starter.isEmpty())
            list.setText(starter.text(field));
    } catch (const inv::Error& error) {
        ui::showMessage(QStringLiteral("Called from: Sub LoadItemClass -") + error.description());
    }
}

void LoadCurrency(QComboBox& list) {
    try {
        const db::Recordset rows = session::SQLConnection().open(QStringLiteral(
            "SELECT 'Philippine Peso ' AS Currency, 0 AS VIP, 0 AS CurrencyID UNION ALL "
            "SELECT COALESCE(Currency, ''), COALESCE(ValueInPeso, 0), CurrencyID FROM tbInvCurrency "
            "ORDER BY CurrencyID"));
        if (rows.isEmpty())
            return;
        // Each entry is the text, 200 blanks and the ID, which keeps the ID at the end apart from
        // the name. For example, ID 3 "Dollar" at 56.5 gives "Dollar (P 56.50)", a space, the
        // blanks, then "3".
        const QString blanks(200, QLatin1Char(' '));
        for (int row = 0; row < rows.recordCount(); ++row) {
            const QString name = rows.valueAt(row, 0).toString();
            const qint64 id = rows.valueAt(row, 2).toLongLong();
            // Rows with an ID of 0 or less, such as the local row, show only their name before the
            // blanks.
            if (id > 0)
                list.addItem(QStringLiteral("%1 (P %2) %3%4")
                                 .arg(name, QString::number(rows.valueAt(row, 1).toDouble(), 'f', 2),
                                      blanks, QString::number(id)));
            else
                list.addItem(name + blanks + QStringLiteral("0"));
        }
        list.setCurrentIndex(0);
    } catch (const inv::Error&) {
        ui::showMessage(QStringLiteral("Error loading Currency Table..."), ui::Icon::Critical);
    }
}

bool CheckLocationList(DataCombo& list, bool checkAccess, bool* warehouseOrDispensing) {
    QString locationID;
    bool keepsStock = false;
    // keepsStock stays false if the lookup fails before setting it, and it is passed on only when
    // the caller asks for it.
    const bool accepted = GetLocationByName(list.text(), locationID, keepsStock, checkAccess);
    list.setTag(locationID);
    if (warehouseOrDispensing)
        *warehouseOrDispensing = keepsStock;
    return accepted;
}

}  // namespace shell
