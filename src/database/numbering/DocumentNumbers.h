#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace database {

// The numbers that users see on receiving reports, returns and withdrawals. Every function
// runs inside the caller's save or posting transaction (it throws otherwise), so that two
// workstations can never take the same number and a save that fails uses none.

// Record number of a new receiving report or return: both kinds share tbInvRRHeader and its
// one sequence (1 for the first document).
qint64 newReceivingRecordNumber(db::Connection& connection);

// The number a receiving report receives when it is posted at a location: the location's
// RRPrefix (its LocationID when the prefix is empty), "-" and the location's next RRCounter in
// six digits, e.g. "WH-000057". A number that a report of the location already carries
// (entered before the counter existed) is passed over. Throws when the location is not on file.
QString newReceivingReportNumber(db::Connection& connection, const QString& locationID);

// The site settings that decide how a new withdrawal is numbered (isWDNumberEntered and
// isWDPerLocation of tbHospitalInfo).
struct WithdrawalNumbering {
    bool numberEntered = false;  // the program makes the document number; the user cannot type it
    bool perLocation = false;    // the made number counts per source location (WDCounter)
};

struct WithdrawalNumbers {
    qint64 recordNumber = 0;
    QString documentNumber;
};

// Numbers a new withdrawal from sourceLocationID: a record number of tbInvWithdrawHeader, and
// as document number either typedNumber (when the site lets the user type it) or the source
// location's LocationID, "-" and a number. That number is the location's next WDCounter when
// perLocation is set, else the new record number. While perLocation is set every new
// withdrawal advances its source location's counter, also when the number is typed. Throws,
// taking no number, when perLocation is set and the location is not on file.
WithdrawalNumbers newWithdrawalNumbers(db::Connection& connection, const QString& sourceLocationID,
                                       const WithdrawalNumbering& numbering,
                                       const QString& typedNumber = QString());

// Whether a purchase order other than the one of exceptRecord already carries the number,
// compared as the database's key compares it: without regard to case ("po-1" is "PO-1").
// Reads only, in or out of a transaction.
bool purchaseOrderNumberTaken(db::Connection& connection, const QString& poNumber, qint64 exceptRecord = 0);

}  // namespace database
