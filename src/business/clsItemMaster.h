#pragma once

#include "platform/db/HeldRecord.h"

#include "business/Record.h"
#include "business/clsCategory.h"
#include "business/clsGeneric.h"
#include "business/clsGroupType.h"
#include "business/clsItemClass.h"
#include "business/clsSubClass.h"
#include "business/clsSupplier.h"
#include "business/clsUnitOfMeasure.h"

#include <QDate>

namespace business {

// The form of ExpiryDate's text (the product window writes and reads it the same way).
inline const QString kExpiryDateFormat = QStringLiteral("MM/dd/yyyy");

struct ItemMasterFields {
    QString GLCode;
    int ByProduct = 0;  // held only
    bool WithMedicare = false;
    QString MedicareType;
    QString MedicareCategory;
    bool WithLotNumber = false;
    bool SeniorCitizenDiscount = false;
    inv::Decimal AverageCost;  // money
    inv::Decimal FixedPrice;   // money
    QString EndorseMedicine = QStringLiteral("X");
    QString BarCode;
    QString OldItemID;
    inv::Decimal Quantity;  // column MacQuantity
    int VAT = 0;
    int Packing = 0;
    int ItemStatus = 0;  // 0 active, 1 inactive
    inv::Decimal SalesTax;
    inv::Decimal Freight;
    inv::Decimal ListCost;
    inv::Decimal DownTime;
    inv::Decimal MarkupOut;
    inv::Decimal MarkupIn;
    QString ItemDesc;
    QString ItemName;
    QString ItemID;
    QString ItemClassTag;  // saved into the column ItemClass
    QString SubClass;
    QString Category;
    QString BrandName;
    QString GroupCode1;         // held only
    QString GroupDescription1;  // held only
    bool WithByProduct = false;
    QString MacDiscPercent = QStringLiteral("0");
    QString MacDiscAmount = QStringLiteral("0");
    QString ExpiryDate = QDate::currentDate().toString(kExpiryDateFormat);
    inv::Decimal FixedCharge;  // money
    inv::Decimal FixedEmp;     // money
    bool IncludeInMasterRpt = false;
    // Keys of the related records, set only by loading.
    QString supplierID;
    QString manufacturerID;
    QString genericID;
    QString itemClassificationID;
    int unitOfMeasureID = 0;
    int groupCode = 0;
};

// One product of the item master (tbInvMaster) with the records it refers to.
class clsItemMaster : public Record<ItemMasterFields> {
public:
    clsItemMaster();

    BUSINESS_PROPERTY(QString, GLCode)
    BUSINESS_PROPERTY(int, ByProduct)
    BUSINESS_PROPERTY(bool, WithMedicare)
    BUSINESS_PROPERTY(QString, MedicareType)
    BUSINESS_PROPERTY(QString, MedicareCategory)
    BUSINESS_PROPERTY(bool, WithLotNumber)
    BUSINESS_PROPERTY(bool, SeniorCitizenDiscount)
    BUSINESS_PROPERTY(inv::Decimal, AverageCost)
    BUSINESS_PROPERTY(inv::Decimal, FixedPrice)
    BUSINESS_PROPERTY(QString, EndorseMedicine)
    BUSINESS_PROPERTY(QString, BarCode)
    BUSINESS_PROPERTY(QString, OldItemID)
    BUSINESS_PROPERTY(inv::Decimal, Quantity)
    BUSINESS_PROPERTY(int, VAT)
    BUSINESS_PROPERTY(int, Packing)
    BUSINESS_PROPERTY(int, ItemStatus)
    BUSINESS_PROPERTY(inv::Decimal, SalesTax)
    BUSINESS_PROPERTY(inv::Decimal, Freight)
    BUSINESS_PROPERTY(inv::Decimal, ListCost)
    BUSINESS_PROPERTY(inv::Decimal, DownTime)
    BUSINESS_PROPERTY(inv::Decimal, MarkupOut)
    BUSINESS_PROPERTY(inv::Decimal, MarkupIn)
    BUSINESS_PROPERTY(QString, ItemDesc)
    BUSINESS_PROPERTY(QString, ItemName)
    BUSINESS_PROPERTY(QString, ItemID)
    BUSINESS_PROPERTY(QString, ItemClassTag)
    BUSINESS_PROPERTY(QString, SubClass)
    BUSINESS_PROPERTY(QString, Category)
    BUSINESS_PROPERTY(QString, BrandName)
    BUSINESS_PROPERTY(QString, GroupCode1)
    BUSINESS_PROPERTY(QString, GroupDescription1)
    BUSINESS_PROPERTY(bool, WithByProduct)
    BUSINESS_PROPERTY(QString, MacDiscPercent)
    BUSINESS_PROPERTY(QString, MacDiscAmount)
    BUSINESS_PROPERTY(QString, ExpiryDate)
    BUSINESS_PROPERTY(inv::Decimal, FixedCharge)
    BUSINESS_PROPERTY(inv::Decimal, FixedEmp)
    BUSINESS_PROPERTY(bool, IncludeInMasterRpt)

    // Related records, loaded with the product's codes on first read and kept until another
    // product is loaded; a caller may put its own object in.
    std::shared_ptr<clsSupplier> Supplier();
    void setSupplier(std::shared_ptr<clsSupplier> object) { supplier_.set(std::move(object)); }
    std::shared_ptr<clsSupplier> Manufacturer();
    void setManufacturer(std::shared_ptr<clsSupplier> object) { manufacturer_.set(std::move(object)); }
    std::shared_ptr<clsGeneric> Generic();
    void setGeneric(std::shared_ptr<clsGeneric> object) { generic_.set(std::move(object)); }
    std::shared_ptr<clsGroupType> GroupDescription();
    void setGroupDescription(std::shared_ptr<clsGroupType> object) { group_.set(std::move(object)); }
    std::shared_ptr<clsUnitOfMeasure> UnitOfMeasure();
    void setUnitOfMeasure(std::shared_ptr<clsUnitOfMeasure> object) { unit_.set(std::move(object)); }
    std::shared_ptr<clsItemClass> ItemClass();
    void setItemClass(std::shared_ptr<clsItemClass> object) { itemClass_.set(std::move(object)); }
    std::shared_ptr<clsCategory> ClassCategory();
    void setClassCategory(std::shared_ptr<clsCategory> object) { category_.set(std::move(object)); }
    std::shared_ptr<clsSubClass> ClassSub();
    void setClassSub(std::shared_ptr<clsSubClass> object) { subClass_.set(std::move(object)); }

    // Saves the product as one unit of work: an existing code is updated (and, where the site
    // keeps it, its master-report flag), any other code makes a new product under the next number,
    // which ItemID then holds. The codes of the related records come from the held objects. A
    // figure with a right of its own is saved only by a user who holds the right; without it the
    // stored figure stays, and the object holds that figure after the save.
    // Of a product its window read (setHeld) only the fields its user changed are written, the
    // average cost through the ledger; a product its window adds is inserted (db::RecordAdded).
    bool Update();
    // The fields Update writes to the row a window read (db::HeldRecord), as the object holds
    // them; the related records must be there.
    QVariantMap heldFields() const;
    // The fields of the product file's edit tab.
    static const db::RecordLayout& heldLayout();
    // The second argument is not used: the object's own connection serves.
    bool LoadItem(const QString& ItemID, db::Connection* ActiveConnection = nullptr);
    // Item lookup over the item master; the chosen product is loaded through LoadItem.
    bool SearchItem(const QString& lstrItemCode);

protected:
    const ColumnMap<ItemMasterFields>& columnMap() const override;
    void releaseRelated() override;

private:
    template <class T>
    T& held(const Related<T>& related) const;
    struct RelatedCodes;
    RelatedCodes relatedCodes() const;
    static ColumnValues updateColumns(const ItemMasterFields& f, const RelatedCodes& codes);
    static QVariantMap heldWindow(const ItemMasterFields& f, const RelatedCodes& codes);

    Related<clsSupplier> supplier_;
    Related<clsSupplier> manufacturer_;
    Related<clsGeneric> generic_;
    Related<clsGroupType> group_;
    Related<clsUnitOfMeasure> unit_;
    Related<clsItemClass> itemClass_;
    Related<clsCategory> category_;
    Related<clsSubClass> subClass_;
};

}  // namespace business
