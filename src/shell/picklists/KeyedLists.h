#pragma once

#include <QString>

class QComboBox;

namespace shell {

// Pick lists in a plain drop-down list whose entries show a name and keep their key as item
// data, so that no key is ever read back from the text shown. On the signed-on connection.

// The receipt transaction types (key PU_ID), the first one chosen. Failures reach the caller.
void LoadTransTypeList(QComboBox& list);

// The active item classifications by name (key ItemClassificationID), the starter chosen.
// Failure: "Called from: Sub LoadItemClass -" and the description; the list keeps what it got.
void LoadItemClassList(QComboBox& list);

// The key of the chosen entry; "" when none is chosen.
QString chosenKey(const QComboBox& list);

}  // namespace shell
