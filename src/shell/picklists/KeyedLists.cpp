/*
 * Fills plain combo boxes through fill, with trimmed names as the text and trimmed keys as item
 * data. chosenKey reads the key back from the current item's data.
 */
#include "shell/picklists/KeyedLists.h"

#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/picklists/PickLists.h"

#include <QComboBox>

namespace shell {

namespace {

// The rows' names with their keys (columns name and key), the first chosen.
void fill(QComboBox& list, const db::Recordset& rows, int name, int key) {
    list.clear();
    for (int row = 0; row < rows.recordCount(); ++row)
        list.addItem(rows.valueAt(row, name).toString().trimmed(), rows.valueAt(row, key).toString().trimmed());
    // An empty result leaves nothing chosen.
    list.setCurrentIndex(rows.isEmpty() ? -1 : 0);
}

}  // namespace

void LoadTransTypeList(QComboBox& list) {
    const db::Recordset types = database::sp_Inv_PUTypeList_TransactionOnly(session::SQLConnection());
    fill(list, types, types.fieldIndex(QStringLiteral("PU_Name")), types.fieldIndex(QStringLiteral("PU_ID")));
}

void LoadItemClassList(QComboBox& list) {
    try {
        // ItemClassRows puts the name in column 0 and the ID in column 1.
        fill(list, ItemClassRows(), 0, 1);
        const QVariant starter = session::SQLConnection().scalar(QStringLiteral(
            "SELECT MIN(ItemClassificationID) FROM tbInvClassification WHERE Starter = 1 AND Status = 'A'"));
        // MIN picks one starter when several exist. No starter gives a null scalar and no choice,
        // and a starter missing from the list also gives -1 from findData.
        list.setCurrentIndex(starter.isNull() ? -1 : list.findData(starter.toString().trimmed()));
    } catch (const inv::Error& error) {
        ui::showMessage(QStringLiteral("Called from: Sub LoadItemClass -") + error.description());
    }
}

QString chosenKey(const QComboBox& list) { return list.currentData().toString(); }

}  // namespace shell
