/*
 * Folds an item's stock-card rows into one on-hand balance. ledgerBalance sorts its own copy of
 * the rows into ledger order, starts from a default Decimal, and passes each row through
 * balanceAfter.
 */
#include "domain/BalanceRule.h"

#include "domain/SummaryCode.h"

#include <algorithm>

namespace domain {

inv::Decimal balanceAfter(const inv::Decimal& before, const LedgerRow& row) {
    // The reset test comes before the ADS test, so a count row always sets the base.
    if (resetsBalance(row.summaryCode))
        return row.balance;
    if (row.adsReceipt)
        return before;
    // A code with sign 0 leaves the balance as it was.
    return before + row.quantity * inv::Decimal(summarySign(row.summaryCode));
}

inv::Decimal ledgerBalance(std::vector<LedgerRow> rows) {
    std::sort(rows.begin(), rows.end(), [](const LedgerRow& a, const LedgerRow& b) {
        return a.transDate != b.transDate ? a.transDate < b.transDate
                                          : a.stockCardID < b.stockCardID;
    });
    inv::Decimal balance;
    for (const LedgerRow& row : rows)
        balance = balanceAfter(balance, row);
    return balance;
}

}  // namespace domain
