#pragma once

#include "business/Record.h"
#include "business/clsItemMaster.h"

#include <QDateTime>

namespace business {

struct ItemFields {
    QString ItemID;
    double OnHand = 0;
    double MarkupIn = 0;   // percent
    double MarkupOut = 0;  // percent
    double SellingPriceIn = 0;   // money
    double SellingPriceOut = 0;  // money
    int ItemStatus = 0;          // 1 inactive at the location
    double AverageCost = 0;      // money
    double MinimumStockLevel = 0;
    double AveConsumption = 0;
    QDateTime LastInventoryCount;  // none: the empty date
    QDateTime ExpiryDate;
    QString GLCode;
    double POMonthsToDeliver = 0;              // 0: the site's delivery time applies
    bool MinimumOrAverageConsumption = false;  // true: ordered by minimum stock
    QString StartDate;  // consumption period, "MM/dd/yyyy", empty when none
    QString EndDate;
    double ListCost = 0;
    int UOM = 0;
    QString UOMDescription;
    QDateTime LastDeliveryDate;
    double LastDeliveryQty = 0;
    bool IsFloor = false;
    double Floor = 0;
    bool IsCeiling = false;
    double Ceiling = 0;
    bool IsADSStock = false;
    double ADSStock = 0;
    QString TransCode;  // the item this one converts into, empty for none
    bool WithVAT = false;
    QString locationID;  // the location the figures are of
};

// One product at one location: its stock, prices, limits, consumption and last delivery there
// (sp_Inv_SearchItem_In_Invent), with the product's master record. Read only.
class clsItem : public Record<ItemFields> {
public:
    clsItem();

    BUSINESS_PROPERTY(QString, TransCode)
    BUSINESS_PROPERTY(double, Floor)
    BUSINESS_PROPERTY(double, Ceiling)
    BUSINESS_PROPERTY(double, LastDeliveryQty)
    BUSINESS_PROPERTY(QDateTime, LastDeliveryDate)
    BUSINESS_PROPERTY(QString, UOMDescription)
    BUSINESS_PROPERTY(int, UOM)
    BUSINESS_PROPERTY(double, ListCost)
    BUSINESS_PROPERTY(QString, EndDate)
    BUSINESS_PROPERTY(QString, StartDate)
    BUSINESS_PROPERTY(bool, MinimumOrAverageConsumption)
    BUSINESS_PROPERTY(double, POMonthsToDeliver)
    BUSINESS_PROPERTY(QString, GLCode)
    BUSINESS_PROPERTY(QDateTime, ExpiryDate)
    BUSINESS_PROPERTY(QDateTime, LastInventoryCount)
    BUSINESS_PROPERTY(double, AveConsumption)
    BUSINESS_PROPERTY(double, MinimumStockLevel)
    BUSINESS_PROPERTY(double, AverageCost)
    BUSINESS_PROPERTY(int, ItemStatus)
    BUSINESS_PROPERTY(double, SellingPriceOut)
    BUSINESS_PROPERTY(double, SellingPriceIn)
    BUSINESS_PROPERTY(double, OnHand)
    BUSINESS_PROPERTY(double, MarkupOut)
    BUSINESS_PROPERTY(double, MarkupIn)
    BUSINESS_PROPERTY(QString, ItemID)
    BUSINESS_PROPERTY(bool, IsFloor)
    BUSINESS_PROPERTY(bool, IsCeiling)
    BUSINESS_PROPERTY(bool, IsADSStock)
    BUSINESS_PROPERTY(double, ADSStock)
    BUSINESS_PROPERTY(bool, WithVAT)

    // The product's master record, loaded on first read (on ActiveConnection).
    std::shared_ptr<clsItemMaster> ItemMaster();
    void setItemMaster(std::shared_ptr<clsItemMaster> master) { master_.set(std::move(master)); }

    // Reads on the signed-on user's connection. The item already held at the same location
    // reads nothing; false (the object reset) when the location does not keep the item.
    bool LoadItem(const QString& ItemID, const QString& LocationID);
    // Item lookup over the location's items; the chosen item is loaded at the location.
    bool SearchItem(const QString& lstrItemCode, const QString& lstrLocationName,
                    const QString& lstrLocationID);

protected:
    const ColumnMap<ItemFields>& columnMap() const override;
    void releaseRelated() override { master_.release(); }

private:
    Related<clsItemMaster> master_;
};

}  // namespace business
