#pragma once

// The shell's procedures: audit log, employees and officers, pick lists, consumption and the
// quantities already taken on documents, the background window's saying. How a procedure is
// added: Procedures.h.

#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// One audit row stamped with the server's clock. The row's key comes from the database, so
// audit rows never wait for each other.
void sp_Inv_SaveUserLog(db::Connection& connection, const QString& employeeCode, const QString& moduleName,
                        const QString& actionText);

struct EmployeeRecord {
    QString lastName;
    QString firstName;
    QString middleName;
    QString employeeName;  // "LAST, FIRST MIDDLE"
};
// The employee of that code (any case); nothing for an unknown code.
std::optional<EmployeeRecord> sp_Inv_SearchEmployee(db::Connection& connection, const QString& employeeID);

// A user of the program is an employee: the user of that code becomes one, under the same code
// and with the user's last and first names, unless an employee of the code (any case) is on
// file already. Runs inside the caller's transaction, after the user is added.
void addEmployeeOfUser(db::Connection& connection, const QString& employeeCode);

enum class OfficerType { Receiving = 1, Validating = 2 };
struct Officer {
    QString employeeName;
    QString employeeID;
};
// The site's default officer of that type; nothing when none is recorded.
std::optional<Officer> sp_Inv_GetDefaultEmployee(db::Connection& connection, OfficerType type);

// Location, LocationID of the user's active locations, by name.
db::Recordset sp_Inv_UserLocation(db::Connection& connection, const QString& employeeCode);

// The active receipt transaction types in code order: TransType, the pick-list entry ("name,
// blanks, PU_ID"), and the type's PU_Name and PU_ID apart.
db::Recordset sp_Inv_PUTypeList_TransactionOnly(db::Connection& connection);

struct ReceiptType {
    int puID = 0;
    QString name;  // PU_Name
    bool needsPO = false;
    bool isEP = false;
    bool isFreeGoods = false;
    bool isDonation = false;
};
// The receipt transaction type of that key (PU_ID as the pick list holds it); nothing for an
// unknown or non-numeric key.
std::optional<ReceiptType> sp_Inv_Get_PUType(db::Connection& connection, const QString& puID);

// CardType: the active discount card types as pick-list entries ("name, blanks, CardTypeID"),
// by name.
db::Recordset sp_Inv_LoadCardType(db::Connection& connection);

// Code and "Employee Name" of the employees whose code, last name or first name starts with the
// text (any case; every employee for an empty text), by name.
db::Recordset sp_Inv_ListEmployees(db::Connection& connection, const QString& searchText);

// The quantity of the item's stock-card rows of that summary code at the location from the
// start date through the end date, per month of the period (a period shorter than a month counts
// as one month). Nothing without a period (a date missing or the end before the start).
std::optional<inv::Decimal> sp_Inv_AverageConsumptionPerMonth(db::Connection& connection, const QString& itemID,
                                                              const QString& locationID, const QString& summaryCode,
                                                              QDate start, QDate end);

struct MonthlyConsumption {
    QString month;  // "Aug 2023"
    inv::Decimal consumption;
};
// One entry per calendar month of the period, in order, from the start's month through the
// end's: the quantity of the item's stock-card rows of that summary code at the location dated
// that month and within the period (so the first and last months count from the start and up to
// the end day); 0 for a month without such rows. None without a period. The months add up to
// what the average counts.
std::vector<MonthlyConsumption> sp_Inv_ConsumptionPerMonth(db::Connection& connection, const QString& itemID,
                                                           const QString& locationID, const QString& summaryCode,
                                                           QDate start, QDate end);

// The quantity of the item on the posted stock card under that document number at the location
// ("PU" received, "RS" returned).
inv::Decimal sp_Inv_GetFromStockItemPurchased(db::Connection& connection, const QString& itemID,
                                              const QString& documentNumber, const QString& locationID,
                                              const QString& summaryCode);

// The quantity of the item received on the posted documents of that summary code that deliver
// the purchase order of that number at the location.
inv::Decimal sp_Inv_GetFromStockItemPOed(db::Connection& connection, const QString& itemID, const QString& poNumber,
                                         const QString& locationID, const QString& summaryCode);
// The same for the order line of that sequence number only.
inv::Decimal sp_Inv_GetFromStockItemPOed_Multiple(db::Connection& connection, const QString& itemID,
                                                  const QString& poNumber, const QString& locationID,
                                                  const QString& summaryCode, int sequenceNumber);

struct SayingOfTheDay {
    QString saying;
    QString saying2;
    QString verse;
};
// The day's saying; it turns over with the server's date, so every workstation shows the same
// one. Nothing when there is none.
std::optional<SayingOfTheDay> sp_Inv_GetSayingOfTheDay(db::Connection& connection);

}  // namespace database
