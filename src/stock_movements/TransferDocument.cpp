/*
 * Reads a stored expiry back as a date, or as no date when the stored one is invalid or not later
 * than the first day of 1900.
 */
#include "stock_movements/TransferDocument.h"

namespace stock_movements {

QDate expiryFromStored(const QDateTime& stored) {
    const QDate date = stored.date();
    return date.isValid() && date > QDate(1900, 1, 1) ? date : QDate();
}

}  // namespace stock_movements
