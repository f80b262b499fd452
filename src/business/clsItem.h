#pragma once

#include "business/Record.h"
#include "business/clsItemMaster.h"

#include <QDateTime>

namespace business {

struct ItemFields {
    QString ItemID;
    inv::Decimal OnHand;
    inv::Decimal MarkupIn;         // percent
    inv::Decimal MarkupOut;        // percent
    inv::Decimal SellingPriceIn;   // money
    inv::Decimal SellingPriceOut;  // money
    int ItemStatus = 0;            // 1 inactive at the location
    inv::Decimal AverageCost;      // money
    inv::Decimal MinimumStockLevel;
    inv::Decimal AveConsumption;
    QDateTime LastInventoryCount;  // none: the empty date
    QDateTime ExpiryDate;
    QString GLCode;
    inv::Decimal POMonthsToDeliver;            // 0: the site's delivery time applies
    bool MinimumOrAverageConsumption = false;  // true: ordered by minimum stock
    QString StartDate;  // consumption period, "MM/dd/yyyy", empty when none
    QString EndDate;
    inv::Decimal ListCost;
    int UOM = 0;
    QString UOMDescription;
    QDateTime LastDeliveryDate;
    inv::Decimal LastDeliveryQty;
    bool IsFloor = false;
    inv::Decimal Floor;
    bool IsCeiling = false;
    inv::Decimal Ceiling;
    bool IsADSStock = false;
    inv::Decimal ADSStock;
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
    BUSINESS_PROPERTY(inv::Decimal, Floor)
    BUSINESS_PROPERTY(inv::Decimal, Ceiling)
    BUSINESS_PROPERTY(inv::Decimal, LastDeliveryQty)
    BUSINESS_PROPERTY(QDateTime, LastDeliveryDate)
    BUSINESS_PROPERTY(QString, UOMDescription)
    BUSINESS_PROPERTY(int, UOM)
    BUSINESS_PROPERTY(inv::Decimal, ListCost)
    BUSINESS_PROPERTY(QString, EndDate)
    BUSINESS_PROPERTY(QString, StartDate)
    BUSINESS_PROPERTY(bool, MinimumOrAverageConsumption)
    BUSINESS_PROPERTY(inv::Decimal, POMonthsToDeliver)
    BUSINESS_PROPERTY(QString, GLCode)
    BUSINESS_PROPERTY(QDateTime, ExpiryDate)
    BUSINESS_PROPERTY(QDateTime, LastInventoryCount)
    BUSINESS_PROPERTY(inv::Decimal, AveConsumption)
    BUSINESS_PROPERTY(inv::Decimal, MinimumStockLevel)
    BUSINESS_PROPERTY(inv::Decimal, AverageCost)
    BUSINESS_PROPERTY(int, ItemStatus)
    BUSINESS_PROPERTY(inv::Decimal, SellingPriceOut)
    BUSINESS_PROPERTY(inv::Decimal, SellingPriceIn)
    BUSINESS_PROPERTY(inv::Decimal, OnHand)
    BUSINESS_PROPERTY(inv::Decimal, MarkupOut)
    BUSINESS_PROPERTY(inv::Decimal, MarkupIn)
    BUSINESS_PROPERTY(QString, ItemID)
    BUSINESS_PROPERTY(bool, IsFloor)
    BUSINESS_PROPERTY(bool, IsCeiling)
    BUSINESS_PROPERTY(bool, IsADSStock)
    BUSINESS_PROPERTY(inv::Decimal, ADSStock)
    BUSINESS_PROPERTY(bool, WithVAT)

    // The product's master record, loaded on first read (on ActiveConnection).
    std::shared_ptr<clsItemMaster> ItemMaster();
    void setItemMaster(std::shared_ptr<clsItemMaster> master) { master_.set(std::move(master)); }

    // Reads on the signed-on user's connection. The item already held at the same location
    // reads nothing; false (the object reset) when the location does not keep the item.
    bool LoadItem(const QString& ItemID, const QString& LocationID);
    // Item lookup over the location's items; the chosen item is loaded at the location. A list
    // that shows openOn (the code its box holds) opens on that item's row.
    bool SearchItem(const QString& lstrItemCode, const QString& lstrLocationName,
                    const QString& lstrLocationID, const QString& openOn = QString());

protected:
    const ColumnMap<ItemFields>& columnMap() const override;
    void releaseRelated() override { master_.release(); }

private:
    Related<clsItemMaster> master_;
};

}  // namespace business
