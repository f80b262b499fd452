#pragma once

#include "database/procedures/PickListEntry.h"
#include "platform/db/Recordset.h"

#include <QString>

class QComboBox;

namespace shell {

class DataCombo;

// The pick-list loaders of the entry windows, on the signed-on connection. Code-list entries are
// "name, blanks, key": read the key with database::pickListKey(text) (its last ten characters,
// trimmed) and the name with database::pickListName(text); both hold for names of any length.
// A data-bound loader binds only when its query returns rows.

// Active terms of payment (key TermsID). Failure: "Error loading Terms Table...".
void LoadTerms(DataCombo& list);

// Location names; the tag is emptied. The first mode that is asked for chooses the list: the
// signed-on user's locations; warehouses and dispensing areas; warehouses; dispensing areas;
// locations allowed to order; else every active location. selectDefault then shows the
// workstation's default location (gDefaultLocation), its LocationID in the tag, when it exists.
// Failure: "Called from: Sub LoadLocation -" and the description.
void LoadLocation(DataCombo& list, bool dispensingAreas = false, bool selectDefault = false,
                  bool warehouses = false, bool allowOrder = false, bool userLocations = false);

// The locations that LoadLocation lists in the same modes (columns Location and LocationID),
// on the signed-on connection; failures reach the caller.
db::Recordset LocationRows(bool dispensingAreas = false, bool warehouses = false, bool allowOrder = false,
                           bool userLocations = false);

// Receipt transaction types / discount card types: the first one shown, its key in the tag.
// Failures reach the caller.
void LoadTransType(DataCombo& list);
void LoadCardType(DataCombo& list);

// Active item classifications, the starter classification shown (key ItemClassificationID).
// Failure: "Called from: Sub LoadItemClass -" and the description.
void LoadItemClass(DataCombo& list);
// The same classifications (columns ItemClassificationName, ItemClassificationID) by name;
// failures reach the caller.
db::Recordset ItemClassRows();

// The local currency (key 0) and then the currencies of tbInvCurrency, added after what the box
// holds; the box's first entry is selected. Failure: "Error loading Currency Table...".
void LoadCurrency(QComboBox& list);

// The check of a location list when it is left: GetLocationByName with the list's text; the
// LocationID found (or "") goes into the tag; true when the location was found and allowed.
bool CheckLocationList(DataCombo& list, bool checkAccess, bool* warehouseOrDispensing = nullptr);

}  // namespace shell
