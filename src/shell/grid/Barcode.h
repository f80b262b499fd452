#pragma once

#include <QString>

namespace shell {

// Item barcodes (tbInvMaster.BarCode), on the signed-on connection; a database failure reaches
// the caller.

// The item code of the item whose barcode is the typed text, or the text unchanged (so that a
// barcode and an item code can be typed in the same box).
QString GetItemIDByBarcode(const QString& code);

// True (after telling the user which item has it) when another item than itemID already carries
// the barcode; an empty barcode is never assigned.
bool IsBarcodeAssigned(const QString& barcode, const QString& itemID);

}  // namespace shell
