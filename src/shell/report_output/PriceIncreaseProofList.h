#pragma once

#include <QString>
#include <QVariantList>

namespace shell {

// The proof list of selling-price changes (rptPriceIncreaseProofList.rpt): the changes recorded
// at one location for in-patient ("I") or out-patient ("O") prices over a period of days.
inline const QString kPriceIncreaseProofListFile = QStringLiteral("rptPriceIncreaseProofList.rpt");
inline const QString kPriceIncreaseProofListCaption = QStringLiteral("Price Increase Prooflist");

// Its four parameter values: the location trimmed, the kind, and the two days (texts
// "MM/dd/yyyy") as dates.
QVariantList PriceIncreaseProofListValues(const QString& locationID, const QString& kind, const QString& fromDay,
                                          const QString& toDay);

// Opens it with the hourglass and shows it in a viewer without group tree. A failure to open it
// reaches the caller.
void PrintPriceIncreaseProofList(const QString& locationID, const QString& kind, const QString& fromDay,
                                 const QString& toDay);

}  // namespace shell
