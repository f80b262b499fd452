/*
 * Holds the code lists that decide a ledger row's effect. summarySign and resetsBalance each build
 * their list once, in a function-local static, and look the code up in it.
 */
#include "domain/SummaryCode.h"

namespace domain {

QStringList addingCodes() {
    return {QStringLiteral("PU"), QStringLiteral("RT"), QStringLiteral("PC"), QStringLiteral("CC")};
}

QStringList subtractingCodes() {
    return {QStringLiteral("WD"), QStringLiteral("RS"), QStringLiteral("PH"), QStringLiteral("CS")};
}

QStringList resettingCodes() { return {QStringLiteral("AD"), QStringLiteral("CM")}; }

int summarySign(const QString& summaryCode) {
    // These are built on the first call and reused afterwards. The lookup is exact, so "pu" or "PU
    // " gets sign 0.
    static const QStringList adding = addingCodes();
    static const QStringList subtracting = subtractingCodes();
    if (adding.contains(summaryCode))
        return 1;
    if (subtracting.contains(summaryCode))
        return -1;
    return 0;
}

bool resetsBalance(const QString& summaryCode) {
    static const QStringList resetting = resettingCodes();
    // A code in none of the lists neither resets the balance nor moves it.
    return resetting.contains(summaryCode);
}

}  // namespace domain
