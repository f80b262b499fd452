#pragma once

#include <QDateTime>

namespace database::ledger {

// Whether a document posts at the clock's time now rather than at its own date: one dated at the
// server date that the workstation last read (to the second) was dated by default when it was
// made, and one without a date has none of its own. The receiving posting then takes the
// server's clock, the transfer posting the workstation's.
inline bool postsNow(const QDateTime& documentDate, const QDateTime& serverDate) {
    const auto toSecond = [](const QDateTime& moment) {
        return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    };
    return !documentDate.isValid() || (serverDate.isValid() && toSecond(documentDate) == toSecond(serverDate));
}

}  // namespace database::ledger
