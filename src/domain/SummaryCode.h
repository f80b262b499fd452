#pragma once

#include <QString>
#include <QStringList>

namespace domain {

// What a stock-card row's summary code does to the on-hand balance of its item at its location.
// Receipts "PU", "RT" and sales credit memos "PC", "CC" add their quantity; withdrawals "WD",
// returns "RS" and sales "PH", "CS" subtract it; the physical count "AD" and the credit-memo
// adjustment "CM" count 0 and set the balance to their own Balance instead.

// +1, -1 or 0 (the counts, and any code the ledger does not know).
int summarySign(const QString& summaryCode);
// True for "AD" and "CM": the row's Balance is the new base of the balance.
bool resetsBalance(const QString& summaryCode);

QStringList addingCodes();
QStringList subtractingCodes();
QStringList resettingCodes();

}  // namespace domain
