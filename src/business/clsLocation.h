#pragma once

#include "business/Record.h"

namespace business {

struct LocationFields {
    QString Code;         // LocationID
    QString Description;  // Location
    QString Status = QStringLiteral("A");
    QString RRPrefix;
    QString POPrefix;
    int IsWareHouse = 1;       // inverted: 0 = a warehouse
    int isDispensingArea = 1;  // inverted: 0 = a dispensing area
    bool AllowedForPO = false;
    bool IsPirvanPrice = false;
    bool ExcludePriceUpdate = false;
    double MarkUp = 0;
};

// A location that holds stock (tbInvLocation); codes are digits only.
class clsLocation : public Record<LocationFields> {
public:
    clsLocation();

    BUSINESS_PROPERTY(bool, AllowedForPO)
    BUSINESS_PROPERTY(int, isDispensingArea)
    BUSINESS_PROPERTY(int, IsWareHouse)
    BUSINESS_PROPERTY(bool, IsPirvanPrice)
    BUSINESS_PROPERTY(QString, Status)
    BUSINESS_PROPERTY(double, MarkUp)
    BUSINESS_PROPERTY(QString, Code)
    BUSINESS_PROPERTY(QString, Description)
    BUSINESS_PROPERTY(QString, POPrefix)
    BUSINESS_PROPERTY(QString, RRPrefix)
    BUSINESS_PROPERTY(bool, ExcludePriceUpdate)

    // Saves under Code, or under the next code (handed back in Code) when no row has it. A
    // failure shows the database's text before the class error reaches the caller.
    bool Update();
    // The fields Update writes to the row a window read (db::HeldRecord), as the object holds
    // them.
    QVariantMap heldFields() const;
    // Reads the row every time, also for the code already held.
    bool LoadLocation(const QString& LocationID);

protected:
    const ColumnMap<LocationFields>& columnMap() const override;
};

}  // namespace business
